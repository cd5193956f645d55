#include "tools/music/tune_files.h"

#include "tools/music/tune_grammar.h"

namespace tunes {

bool text_mode_safe(std::string_view bytes)
{
    return bytes.find('\x1a') == std::string_view::npos && bytes.find('\r') == std::string_view::npos;
}

data_file intro_file(std::string_view tune)
{
    if (tune_error wrong = check_tune(tune); !wrong.message.empty())
        return {{}, "intro: " + wrong.message + " at byte " + std::to_string(wrong.position)};
    if (tune.size() > intro_limit)
        return {{},
                "intro: " + std::to_string(tune.size()) + " bytes, more than the " + std::to_string(intro_limit) +
                    " the intro reads"};
    return {std::string(tune), {}};
}

data_file anthem_file(const std::vector<std::string>& tunes)
{
    if (tunes.size() != record_count) return {{}, "anthems: " + std::to_string(tunes.size()) + " tunes instead of 21"};
    std::string bytes;
    for (int country = 1; country <= record_count; ++country) {
        std::string tune = tunes[country - 1];
        std::string record = "record " + std::to_string(country) + ": ";
        if (!tune.empty()) {
            if (tune_error wrong = check_tune(tune); !wrong.message.empty())
                return {{}, record + wrong.message + " at byte " + std::to_string(wrong.position)};
        }
        std::string length(2, '\0');
        auto set_length = [&length](std::size_t size) {
            length[0] = static_cast<char>(size & 0xff);
            length[1] = static_cast<char>(size >> 8);
        };
        set_length(tune.size());
        if (!text_mode_safe(length)) {
            tune += '\0';
            set_length(tune.size());
        }
        if (tune.size() > record_limit)
            return {{},
                    record + std::to_string(tune.size()) + " bytes, more than the " + std::to_string(record_limit) +
                        " of the reading buffer"};
        if (!text_mode_safe(length) || !text_mode_safe(tune))
            return {{}, record + "bytes that a text-mode read would alter"};
        bytes += length;
        bytes += tune;
    }
    return {bytes, {}};
}

} // namespace tunes
