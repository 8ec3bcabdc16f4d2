#pragma once
// The two file systems set up for the same contract cases: the disk in a temporary folder (drive C:
// mapped to a folder inside it) and the memory one. Each lays out fixture files its own way, so the
// file system under test is only asked what a program would ask.
#include "platform/disk_file_system.h"
#include "platform/memory_file_system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace quelix::testing {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TemporaryFolder {
public:
    TemporaryFolder() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("quelix-fs-") + std::to_string(::getpid()) + "-" + test->test_suite_name() +
                           "-" + test->name();
        for (char& c : name)
            if (c == '/')
                c = '_';
        path_ = fs::temp_directory_path() / name;
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        // Give back what a test took away, or the folder could not be removed.
        for (auto it = fs::recursive_directory_iterator(path_, ignored); it != fs::recursive_directory_iterator();
             it.increment(ignored))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(path_, ignored);
    }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// Runs f as a user that the usual permissions apply to. Root reads everything, so as root f runs
// on a thread whose file system identity is "nobody" (that drops root's override of permissions for
// that thread only). Returns false when that could not be arranged.
template <typename F> bool RunWithoutPrivileges(F&& f) {
    if (::geteuid() != 0) {
        f();
        return true;
    }
    bool ran = false;
    std::thread thread([&] {
        ::setfsuid(65534);
        if (static_cast<uid_t>(::setfsuid(static_cast<uid_t>(-1))) != 65534)
            return;
        f();
        ran = true;
        ::setfsuid(0);
    });
    thread.join();
    return ran;
}

class DiskSetup {
public:
    DiskSetup() : files_((fs::create_directories(folder_.Path() / "root"), folder_.Path() / "root").string()) {
        fs::create_directories(folder_.Path() / "c-drive");
        files_.MapDrive('C', (folder_.Path() / "c-drive").string());
    }
    FileSystem& Files() { return files_; }
    DiskFileSystem& Disk() { return files_; }
    // The host path a fixture path is laid out at (exact spelling; no case matching).
    fs::path HostOf(std::string_view path) const {
        fs::path host = folder_.Path() / "root";
        if (path.size() >= 2 && path[1] == ':') {
            host = folder_.Path() / "c-drive";
            path.remove_prefix(2);
        }
        for (auto part : SplitPathComponents(path))
            host /= std::string(part);
        return host;
    }
    void Put(std::string_view path, std::string_view bytes) {
        fs::path host = HostOf(path);
        fs::create_directories(host.parent_path());
        std::ofstream(host, std::ios::binary) << bytes;
    }
    void PutFolder(std::string_view path) { fs::create_directories(HostOf(path)); }
    void PutSpecial(std::string_view path) {
        fs::path host = HostOf(path);
        fs::create_directories(host.parent_path());
        ASSERT_EQ(::mkfifo(host.c_str(), 0644), 0);
    }
    void MakeUnreadable(std::string_view path) { ::chmod(HostOf(path).c_str(), 0); }

private:
    TemporaryFolder folder_;
    DiskFileSystem files_;
};

class MemorySetup {
public:
    FileSystem& Files() { return files_; }
    MemoryFileSystem& Memory() { return files_; }
    void Put(std::string_view path, std::string_view bytes) { files_.AddFile(path, bytes); }
    void PutFolder(std::string_view path) { files_.AddFolder(path); }
    void PutSpecial(std::string_view path) { files_.AddSpecialFile(path); }
    void MakeUnreadable(std::string_view path) { files_.SetReadable(path, false); }

private:
    MemoryFileSystem files_;
};

} // namespace quelix::testing
