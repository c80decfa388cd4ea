// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#include "platform/widgets/EditHistory.h"

#include "platform/widgets/TextRules.h"

#include <algorithm>

namespace platform {

void EditHistory::Changed(const std::string& was, const std::string& now) {
    if (was == now) {
        return;
    }
    // What differs: the part of was from head to its tail replaced by that of now.
    const auto [head, tail] = Difference(was, now);
    const std::size_t removed = was.size() - head - tail;
    const std::size_t inserted = now.size() - head - tail;
    // Backspace joins the text where the last removal began, Delete where it joined it.
    const bool continues =
        run_ && (removed == 0 ? run_->insertion && run_->at == head
                              : inserted == 0 && !run_->insertion &&
                                    (head + removed == run_->at || head == run_->at));
    if (inserted > 0) {
        run_ = Run{true, head + inserted};
    } else {
        run_ = Run{false, head};
    }
    if (continues) {
        return;
    }
    undo_.push_back(was);
    if (undo_.size() > kMaxSteps) {
        undo_.pop_front();
    }
    redo_.clear();
}

std::optional<std::string> EditHistory::Undo(const std::string& current) {
    return Take(undo_, redo_, current);
}

std::optional<std::string> EditHistory::Redo(const std::string& current) {
    return Take(redo_, undo_, current);
}

std::optional<std::string> EditHistory::Take(std::deque<std::string>& from,
                                             std::deque<std::string>& to,
                                             const std::string& current) {
    if (from.empty()) {
        return std::nullopt;
    }
    std::string text = std::move(from.back());
    from.pop_back();
    to.push_back(current);
    run_.reset();
    return text;
}

void EditHistory::Clear() {
    undo_.clear();
    redo_.clear();
    run_.reset();
}

} // namespace platform
