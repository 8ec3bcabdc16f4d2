#pragma once
// The system's files are Windows-1252 bytes. Bytes stay bytes until they reach a widget and come back
// to bytes when a file is written; no file is ever decoded as UTF-8 (a byte that is no UTF-8 would
// turn into U+FFFD and be lost on the next save).
#include <QString>

#include <string>
#include <string_view>

namespace quelix {

QString FromSystemText(std::string_view bytes1252);
// Characters Windows-1252 cannot hold become '?'.
std::string ToSystemText(const QString& text);

} // namespace quelix
