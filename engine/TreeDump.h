#pragma once
// The tree of active objects of the loaded scenes as indented text, one object a line:
//   name [Kind Kind:"sprite" Text:"plain text" ...]
// Components that are switched off are marked "(off)". Used by --dump-tree and by tests.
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
