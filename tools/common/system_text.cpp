#include "tools/common/system_text.h"

#include "platform/text.h"

namespace quelix {

QString FromSystemText(std::string_view bytes1252) {
    const std::string utf8 = Cp1252ToUtf8(bytes1252);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string ToSystemText(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return Utf8ToCp1252(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
}

} // namespace quelix
