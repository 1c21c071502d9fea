/*
 * Formats the current world through TreeDump, needing no back end instance.
 */
#include "engine/render/RenderBackend.h"

#include "engine/TreeDump.h"

namespace engine {

void RenderBackend::PrintTree(std::ostream& out) { out << TreeDump::Dump(World::Current()); }

}  // namespace engine
