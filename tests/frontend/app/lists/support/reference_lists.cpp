#include "reference_lists.h"

#include <cstring>

namespace quelix::reference {

namespace {

// strcmp-like: unsigned bytes, a shorter text that is a prefix of a longer one is smaller.
bool Smaller(const std::string& a, const std::string& b) {
    size_t common = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < common; ++i) {
        auto x = static_cast<unsigned char>(a[i]);
        auto y = static_cast<unsigned char>(b[i]);
        if (x != y)
            return x < y;
    }
    return a.size() < b.size();
}

std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

} // namespace

std::vector<std::string> InsertionSorted(const std::vector<std::string>& names) {
    std::vector<std::string> list;
    for (const auto& name : names) {
        size_t at = 0;
        while (at < list.size() && Smaller(list[at], name))
            ++at;
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), name);
    }
    return list;
}

std::vector<std::string>
InsertionSortedByTitle(const std::vector<std::string>& romNames,
                       const std::vector<std::pair<std::string, std::string>>& titles) {
    std::vector<std::pair<std::string, std::string>> working; // title, rom
    for (const auto& rom : romNames) {
        std::string title = LinearLookUp(titles, rom);
        size_t at = 0;
        while (at < working.size() && Smaller(working[at].first, title))
            ++at;
        working.insert(working.begin() + static_cast<std::ptrdiff_t>(at), {title, rom});
    }
    std::vector<std::string> result;
    for (auto& [title, rom] : working)
        result.push_back(rom);
    return result;
}

std::string LinearLookUp(const std::vector<std::pair<std::string, std::string>>& pairs,
                         std::string_view key) {
    std::string upper = Upper(key);
    for (const auto& [k, v] : pairs) {
        if (k.size() == upper.size() && std::memcmp(k.data(), upper.data(), k.size()) == 0)
            return v;
    }
    return "NOT_FOUND";
}

void RemoveFirstMatches(std::vector<std::string>& list, const std::vector<std::string>& exclusions) {
    for (const auto& name : exclusions) {
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i] == name) {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        }
    }
}

} // namespace quelix::reference
