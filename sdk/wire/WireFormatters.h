#pragma once
// The start-up registration of the SDK's MessagePack formatters. The formatters themselves are
// compiled in (msgpack adaptors beside each record), so registering only fixes the decoding options
// once per run; later calls do nothing.
namespace jambry {

class WireFormatters {
public:
    // True on the call that registered; false when already registered.
    static bool Register();
    static bool IsRegistered();
};

}  // namespace jambry
