/*
 * Keeps the process-wide list of links that enter themselves while being constructed, and reports
 * those of one scene still empty when asked.
 */
#include "engine/Link.h"

namespace engine {

namespace {
// A function-local static is built on first use, so links registering during static initialisation
// find the list ready.
std::vector<LinkRegistry::Entry>& Entries() {
    static std::vector<LinkRegistry::Entry> entries;
    return entries;
}
}  // namespace

void LinkRegistry::Add(const Entry& entry) { Entries().push_back(entry); }

const std::vector<LinkRegistry::Entry>& LinkRegistry::All() { return Entries(); }

std::vector<std::string> LinkRegistry::Unset(std::string_view scene) {
    std::vector<std::string> unset;
    for (const Entry& e : Entries())
        if (scene == (e.scene ? e.scene : "") && !e.isSet(e.link)) unset.push_back(std::string(e.owner) + ": " + e.name);
    return unset;
}

}  // namespace engine
