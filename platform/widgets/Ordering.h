// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace platform {

// The indices of keyed, each pair a key and an index, in the order of their keys, equal keys in
// the order of their indices: with distinct indices, the order a stable sort by key leaves them
// in. The layer's every sort goes through here, so that the program holds one sort's code.
inline std::vector<std::size_t> OrderedIndices(std::vector<std::pair<int, std::size_t>> keyed) {
    std::sort(keyed.begin(), keyed.end());
    std::vector<std::size_t> indices;
    indices.reserve(keyed.size());
    for (const auto& [key, index] : keyed) {
        indices.push_back(index);
    }
    return indices;
}

} // namespace platform
