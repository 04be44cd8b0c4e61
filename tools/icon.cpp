// quorelle-icon DIR: writes the program's icon as PNG files into DIR/hicolor/SIZExSIZE/apps.
#include "gui/look/Artwork.h"

#include <QDir>
#include <QImage>

#include <cstdio>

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
    return 0;
}
