#include "hub/HubLinks.h"

namespace jambry {

// The panels add their builders here; each fills its HubLinks entries.
void BuildHubPanels(HubSceneParts& /*parts*/) {}

}  // namespace jambry
