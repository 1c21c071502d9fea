#pragma once
// A caption under a hub feature button (its name or its countdown) on a dark plate of its own, so
// it reads on whatever part of the map scrolls behind it. The plate is the caption's sibling just
// before it (drawn first, taking no taps); the caption keeps its place and its name.
namespace engine {
class Text;
}

namespace jambry::HubCaption {

void Plate(engine::Text* caption);

}  // namespace jambry::HubCaption
