#include "platform/widgets/ApplicationTexts.h"

namespace platform {

std::string ExceptionText(const std::string& message) {
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') {
        return message + ".";
    }
    return message;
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
