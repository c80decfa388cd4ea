// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>

namespace platform {

// The undo history of a box: the texts the layer kept (UTF-8), one step a change. Changes that
// continue one another make one step, as a box's own undo takes them: insertions each where
// the last one ended (typing), removals each next to the last one (Backspace or Delete held
// down). It keeps at most kMaxSteps steps back; an older one is forgotten.
class EditHistory {
public:
    static constexpr std::size_t kMaxSteps = 100;

    // A change of the user's took the box from was to now; nothing when they are the same.
    void Changed(const std::string& was, const std::string& now);
    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    // The text before the last step, which takes current for a redo; none when there is none.
    std::optional<std::string> Undo(const std::string& current);
    // The text after the last step undone, which takes current for an undo; none when there is
    // none.
    std::optional<std::string> Redo(const std::string& current);
    void Clear();
    // The next change is a step of its own, whatever it continues.
    void EndRun() { run_.reset(); }

private:
    // The last change, which the next one may continue: where an insertion ended, or where a
    // removal left the text joined.
    struct Run {
        bool insertion = false;
        std::size_t at = 0;
    };

    // The last text of from, current put on to for the way back.
    std::optional<std::string> Take(std::deque<std::string>& from, std::deque<std::string>& to,
                                    const std::string& current);

    std::deque<std::string> undo_;
    std::deque<std::string> redo_;
    std::optional<Run> run_;
};

} // namespace platform
