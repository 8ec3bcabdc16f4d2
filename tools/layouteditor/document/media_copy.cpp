#include "tools/layouteditor/document/media_copy.h"

#include "platform/text.h"

namespace quelix {

bool SameFile(FileSystem& files, const std::string& a, const std::string& b) {
    const std::string hostA = files.HostPath(a);
    const std::string hostB = files.HostPath(b);
    return hostA == hostB || EqualsIgnoreCase1252(hostA, hostB);
}

CopyOutcome CopyIntoFolder(FileSystem& files, const std::string& source, const std::string& folder,
                           const std::string& name, bool replaceExisting) {
    CopyOutcome outcome;
    outcome.destination = JoinPath(folder, name);
    if (files.IsFile(outcome.destination) && SameFile(files, source, outcome.destination)) {
        outcome.result = CopyResult::AlreadyThere;
        return outcome;
    }
    if (!replaceExisting && files.IsFile(outcome.destination)) {
        outcome.result = CopyResult::Kept;
        return outcome;
    }
    FileRead read = files.Read(source, ReadLimit::kDefault);
    if (!read.bytes) {
        outcome.error = DescribeFileError(source, read.error, ReadLimit::kDefault);
        return outcome;
    }
    if (!files.WriteFile(outcome.destination, *read.bytes)) {
        outcome.error = "Cannot write " + outcome.destination + ".";
        return outcome;
    }
    outcome.result = CopyResult::Copied;
    return outcome;
}

} // namespace quelix
