#pragma once
// The keys file as the keys manager edits it: every line kept in order; key lines can take a new code;
// everything else goes back exactly as it came. A file that exists but cannot be read is never
// replaced by the list's save (the list would be empty and the file's lines lost).
#include "formats/config/keys_file.h"

#include <string>
#include <vector>

namespace quelix {

class ToolFolder;

enum class KeysLoad { Loaded, Missing, Unreadable };

class KeysDocument {
public:
    void Load(ToolFolder& folder);

    KeysLoad State() const { return state_; }
    // Why the file was not loaded ("QuelixFe.key does not exist", "... is larger than ..."); empty when it was.
    const std::string& LoadMessage() const { return loadMessage_; }
    bool CanSave() const { return state_ != KeysLoad::Unreadable; }
    const std::vector<KeysFileLine>& Lines() const { return lines_; }
    const std::vector<KeysFileNote>& Notes() const { return notes_; }

    // Gives a key line the code and returns the names of the other key lines whose value is that code
    // as decimal text, in list order. The code is set whatever they are.
    std::vector<std::string> Assign(size_t line, int32_t code);
    std::string Text() const { return FormatKeysFileLines(lines_); }

private:
    KeysLoad state_ = KeysLoad::Missing;
    std::string loadMessage_;
    std::vector<KeysFileLine> lines_;
    std::vector<KeysFileNote> notes_;
};

} // namespace quelix
