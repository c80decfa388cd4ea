// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#include "platform/widgets/ApplicationTexts.h"

#include "platform/runtime/SysUtils.h"
#include "platform/widgets/TextRules.h"

namespace platform {

std::string ExceptionText(const std::string& message) {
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
    if (length > 0 && begin <= message.size() && length <= message.size() - begin) {
        message.replace(begin, length, IsolatedRun(message.substr(begin, length)));
    }
    return OneLineText(ExceptionText(message));
}

std::string ApplicationTitle(const std::string& executablePath) {
    const std::size_t folder = executablePath.find_last_of("/\\");
    std::string name = executablePath.substr(folder == std::string::npos ? 0 : folder + 1);
    name = name.substr(0, name.find('.'));
    // ASCII letters only: a letter of another script keeps its case.
    for (std::size_t i = 1; i < name.size(); ++i) {
        if (name[i] >= 'A' && name[i] <= 'Z') {
            name[i] = static_cast<char>(name[i] - 'A' + 'a');
        }
    }
    return name;
}

} // namespace platform
