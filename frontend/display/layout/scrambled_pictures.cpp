#include "frontend/display/layout/scrambled_pictures.h"

#include "formats/layout/qlx_picture.h"
#include "platform/text.h"

#include <algorithm>

namespace quelix {

const std::vector<std::string_view>& ScrambledPictures::Names() {
    static const std::vector<std::string_view> names = {"Layout",  "MissingCustom1", "MissingCustom2",
                                                        "Custom3", "Custom0",        "Custom4"};
    return names;
}

void ScrambledPictures::Convert(std::string_view layoutFolder) {
    for (std::string_view name : Names()) {
        const std::string scrambled = JoinPath(layoutFolder, std::string(name) + ".qlx");
        const std::string plain = JoinPath(layoutFolder, std::string(name) + ".png");
        auto stored = files_.ReadFile(scrambled, ReadLimit::kPicture);
        if (!stored)
            continue;
        const bool ours = std::any_of(made_.begin(), made_.end(), [&](const std::string& path) {
            return EqualsIgnoreCase1252(path, plain);
        });
        if (!ours && files_.Exists(plain)) {
            log_.Write(plain + " exists; it is used instead of " + scrambled + "\r\n");
            continue;
        }
        uint8_t offset = kQlxOffset;
        if (auto inferred = InferQlxOffset(*stored)) {
            offset = *inferred;
            if (offset != kQlxOffset)
                log_.Write(scrambled + " read with offset " + std::to_string(offset) + "\r\n");
        }
        if (!files_.WriteFile(plain, DescrambleQlx(*stored, offset))) {
            log_.Write("Cannot write " + plain + "\r\n");
            continue;
        }
        if (!ours)
            made_.push_back(plain);
    }
}

void ScrambledPictures::RemoveConverted() {
    for (const std::string& path : made_)
        files_.Remove(path);
    made_.clear();
}

} // namespace quelix
