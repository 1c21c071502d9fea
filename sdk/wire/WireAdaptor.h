/*
 * Generates the two msgpack adaptor specialisations a record needs: pack for writing and convert
 * for reading. Both only forward to the record's own formatter, so the layout of the record is
 * decided there and not here.
 */
#pragma once
// Hooks a record's formatter class (Type##Formatter with Serialize and Deserialize) into msgpack,
// so records nest in lists, optionals and other records. Use at global scope after the formatter.
#include <msgpack.hpp>

// Type is the bare name within jambry, because the macro adds the namespace itself and pastes
// "Formatter" onto the name: Foo leads to jambry::FooFormatter. MSGPACK_API_VERSION_NAMESPACE
// places the specialisations in the versioned namespace that holds the primary templates. They
// must be seen before the first pack or convert of the type in a source file. In convert, v is
// assigned only once Deserialize has returned, so a throw from it leaves v unassigned.
#define JAMBRY_MSGPACK_FORMATTER(Type)                                                        \
    namespace msgpack {                                                                       \
    MSGPACK_API_VERSION_NAMESPACE(MSGPACK_DEFAULT_API_NS) {                                   \
        namespace adaptor {                                                                   \
        template <>                                                                           \
        struct pack<jambry::Type> {                                                           \
            template <class Stream>                                                           \
            packer<Stream>& operator()(packer<Stream>& o, const jambry::Type& v) const {      \
                jambry::Type##Formatter::Serialize(o, v);                                     \
                return o;                                                                     \
            }                                                                                 \
        };                                                                                    \
        template <>                                                                           \
        struct convert<jambry::Type> {                                                        \
            const msgpack::object& operator()(const msgpack::object& o, jambry::Type& v) const { \
                v = jambry::Type##Formatter::Deserialize(o);                                  \
                return o;                                                                     \
            }                                                                                 \
        };                                                                                    \
        }                                                                                     \
    }                                                                                         \
    }
