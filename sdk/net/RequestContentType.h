#pragma once

namespace jambry {

// Selects the login and event-batch paths of the client.
enum class RequestContentType { Json = 0, MessagePack = 1 };

}  // namespace jambry
