// quorelle-icon DIR: writes the program's icon as PNG files into DIR/hicolor/SIZExSIZE/apps, and
// as one Windows icon file of several sizes, DIR/quorelle.ico.
#include "gui/look/Artwork.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QList>
#include <QtEndian>

#include <cstdio>

namespace {

// An icon file holds PNG pictures behind a directory of their sizes, each read whole by Windows.
bool writeWindowsIcon(const QString& path)
{
    QList<int> sizes{16, 24, 32, 48, 64, 256};
    QList<QByteArray> pictures;
    for (int size : sizes) {
        QByteArray png;
        QBuffer buffer(&png);
        if (!buffer.open(QIODevice::WriteOnly) || !quorelle::programImage(size).save(&buffer, "PNG"))
            return false;
        pictures << png;
    }
    QByteArray file;
    const auto add16 = [&file](quint16 value) {
        const quint16 little = qToLittleEndian(value);
        file.append(reinterpret_cast<const char*>(&little), sizeof little);
    };
    const auto add32 = [&file](quint32 value) {
        const quint32 little = qToLittleEndian(value);
        file.append(reinterpret_cast<const char*>(&little), sizeof little);
    };
    add16(0); // reserved
    add16(1); // an icon, not a cursor
    add16(quint16(sizes.size()));
    quint32 offset = 6 + 16 * quint32(sizes.size());
    for (qsizetype i = 0; i < sizes.size(); ++i) {
        const char side = char(sizes[i] >= 256 ? 0 : sizes[i]); // 0 stands for 256
        file.append(side).append(side);
        file.append(char(0)).append(char(0)); // no palette, reserved
        add16(1);                             // colour planes
        add16(32);                            // bits a pixel
        add32(quint32(pictures[i].size()));
        add32(offset);
        offset += quint32(pictures[i].size());
    }
    for (const QByteArray& picture : pictures)
        file.append(picture);
    QFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(file) == file.size();
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString folder = QStringLiteral("%1/hicolor/%2x%2/apps").arg(root).arg(size);
        if (!QDir().mkpath(folder) ||
            !quorelle::programImage(size).save(folder + QStringLiteral("/org.example.Quorelle.png"))) {
            std::fprintf(stderr, "could not write the %d pixel icon into %s\n", size, argv[1]);
            return 1;
        }
    }
    if (!writeWindowsIcon(root + QStringLiteral("/quorelle.ico"))) {
        std::fprintf(stderr, "could not write the Windows icon into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
