#pragma once
// The tree of active objects of the loaded scenes as indented text, one object a line:
//   name [Kind Kind:"sprite" Text:"plain text" ...] @ x,y WxH
// Components that are switched off are marked "(off)". x,y is the lower-left corner and WxH the size
// of where the object is drawn (else its rectangle) on the 1080x1920 reference screen, y up; an
// object with neither shows only the point its position lands on. Used by --dump-tree and by tests.
#include <string>

namespace engine {

class GameObject;
class World;

class TreeDump {
public:
    static std::string Dump(World& w);
    static std::string Dump(const GameObject& root);
};

}  // namespace engine
