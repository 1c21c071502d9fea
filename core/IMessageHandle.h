#pragma once
// A receiver of bus messages. Each handler carries a lifetime token so the bus never calls a
// handler that was destroyed without unsubscribing: such an entry is skipped.
#include "core/Message.h"

#include <memory>

namespace jambry {

class IMessageHandle {
public:
    virtual ~IMessageHandle() = default;
    virtual void Handle(const Message& message) = 0;

    const std::shared_ptr<const IMessageHandle*>& handleToken() const { return token_; }

protected:
    IMessageHandle() : token_(std::make_shared<const IMessageHandle*>(this)) {}
    // A copy is a different handler with its own token.
    IMessageHandle(const IMessageHandle&) : IMessageHandle() {}
    IMessageHandle& operator=(const IMessageHandle&) { return *this; }

private:
    std::shared_ptr<const IMessageHandle*> token_;
};

}  // namespace jambry
