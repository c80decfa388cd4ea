// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#include "platform/widgets/ApplicationTexts.h"

#include "platform/runtime/SysUtils.h"
#include "platform/widgets/TextRules.h"
#include "platform/widgets/Unicode.h"

namespace platform {

// Prepares the wording of message boxes and the application's title. ReportText isolates the
// quoted bytes, adds the full stop and then puts the result on one line; the isolation comes first
// because the quote's offsets count bytes of the unchanged message.
std::string ExceptionText(const std::string& message) {
    // Compared as unsigned, so a message ending in a UTF-8 byte of 0x80 or above gets its full
    // stop too.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') {
        return message + ".";
    }
    return message;
}

std::string ReportText(const std::exception& error) {
    const auto* own = dynamic_cast<const Exception*>(&error);
    if (own == nullptr) {
        return OneLineText(ExceptionText(error.what()));
    }
    std::string message = own->Message();
    const std::size_t begin = own->QuotedBegin();
    const std::size_t length = own->QuotedLength();
    // begin is checked first, so the subtraction cannot wrap below zero; a quote reaching past the
    // message is ignored.
    if (length > 0 && begin <= message.size() && length <= message.size() - begin) {
        message.replace(begin, length, IsolatedRun(message.substr(begin, length)));
    }
    return OneLineText(ExceptionText(message));
}

std::string ApplicationTitle(const std::string& executablePath) {
    const std::size_t folder = executablePath.find_last_of("/\\");
    std::string name = executablePath.substr(folder == std::string::npos ? 0 : folder + 1);
    // "/opt/MINES.TAR.GZ" is cut to "MINES" here and ends as "Mines".
    name = name.substr(0, name.find('.'));
    std::string title;
    title.reserve(name.size());
    for (std::size_t at = 0, bytes = 0; at < name.size(); at += bytes) {
        const char32_t c = unicode::DecodeUtf8(name, at, bytes);
        if (at == 0 || c == unicode::kInvalid) {
            title.append(name, at, bytes);
        } else {
            unicode::AppendUtf8(unicode::SimpleLowerCase(c), title);
        }
    }
    return title;
}

} // namespace platform
