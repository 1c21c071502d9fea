#pragma once
// Whether the test program is built with AddressSanitizer (gcc and clang tell it differently), and
// the share of a long table of cases that such a build runs.
//
// Under the sanitizer each run of the game costs about four times the CPU of the normal build and
// goes through the same code. Checks of what the game shows or how its content plays (the pixels of
// every screen state, the difficulty of every restaurant) run over all their cases in the normal
// build, and over a share of them under the sanitizer, which looks for faults in memory handling.
#include <cstddef>
#include <utility>
#include <vector>

namespace testsupport {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
#else
inline constexpr bool kAddressSanitizer = false;
#endif

// Every case in the normal build; under the sanitizer the cases at index i with i % of == part
// (part 0 to of - 1), so that suites which take different parts of one table cover it together.
template <class T>
std::vector<T> SanitizerShare(std::vector<T> all, std::size_t part, std::size_t of) {
    if (!kAddressSanitizer || of <= 1) return all;
    std::vector<T> share;
    for (std::size_t i = part; i < all.size(); i += of) share.push_back(std::move(all[i]));
    return share;
}

}  // namespace testsupport
