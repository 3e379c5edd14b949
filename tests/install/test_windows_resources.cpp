// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor tests: the Windows resources of the executable (app/zandor.rc) compiled with mingw-w64's
// windres, then read back from the compiled .res: the version record entry by entry, its
// language and code page, and the icon, which must be the program icon in 24 bits.
// With --executable FILE the same checks read the resource section of a linked Windows
// executable instead (exit 77, skipped, when the file was not built).
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>
#include <cstring>
#include <optional>
#include <utility>

#include "IconFiles.h"
#include "tests/support/Skip.h"

namespace {

constexpr std::uint16_t kRtIcon = 3;
constexpr std::uint16_t kRtGroupIcon = 14;
constexpr std::uint16_t kRtVersion = 16;
constexpr std::uint16_t kSpanishSpain = 0x040A;
constexpr std::uint32_t kFixedInfoSignature = 0xFEEF04BD;
constexpr std::uint32_t kVftApp = 1;

std::uint16_t u16(const QByteArray& b, qsizetype at) {
    return qFromLittleEndian<std::uint16_t>(b.constData() + at);
}
std::uint32_t u32(const QByteArray& b, qsizetype at) {
    return qFromLittleEndian<std::uint32_t>(b.constData() + at);
}
qsizetype align4(qsizetype at) {
    return (at + 3) & ~qsizetype(3);
}

// A UTF-16 string that ends with a 0 word, from `at`; `*end` is the offset after the 0.
QString utf16z(const QByteArray& b, qsizetype at, qsizetype limit, qsizetype* end) {
    QString s;
    while (at + 1 < limit) {
        const char16_t c = u16(b, at);
        at += 2;
        if (c == 0) break;
        s.append(QChar(c));
    }
    *end = at;
    return s;
}

struct Resource {
    std::uint16_t type = 0;  // the ordinal; resources named by strings do not occur here
    std::uint16_t id = 0;
    std::uint16_t language = 0;
    QByteArray data;
};

// The resources of a compiled .res file, or nullopt if it is malformed.
std::optional<QList<Resource>> readRes(const QByteArray& res) {
    QList<Resource> out;
    qsizetype at = 0;
    while (at + 32 <= res.size()) {
        const std::uint32_t dataSize = u32(res, at);
        const std::uint32_t headerSize = u32(res, at + 4);
        if (headerSize < 32 ||
            std::uint64_t(at) + headerSize + dataSize > std::uint64_t(res.size()))
            return std::nullopt;
        Resource r;
        // Type and name: 0xFFFF and an ordinal each.
        if (u16(res, at + 8) != 0xFFFF || u16(res, at + 12) != 0xFFFF) return std::nullopt;
        r.type = u16(res, at + 10);
        r.id = u16(res, at + 14);
        r.language = u16(res, at + headerSize - 10);
        r.data = res.mid(at + headerSize, dataSize);
        if (dataSize > 0) out.append(r);  // the file starts with an empty entry
        at = align4(at + headerSize + dataSize);
    }
    return out;
}

// The resources in the resource section of a PE executable (its directory of types, names and
// languages), or nullopt if the file is malformed or has no resource section.
std::optional<QList<Resource>> readPeResources(const QByteArray& pe) {
    const auto within = [](const QByteArray& b, std::uint64_t at, std::uint64_t n) {
        return at + n <= std::uint64_t(b.size());
    };
    if (!within(pe, 0, 64) || !pe.startsWith("MZ")) return std::nullopt;
    const std::uint32_t header = u32(pe, 0x3C);
    if (!within(pe, header, 24) || pe.mid(header, 4) != QByteArray("PE\0\0", 4))
        return std::nullopt;
    const qsizetype coff = header + 4;
    const std::uint16_t sections = u16(pe, coff + 2);
    const std::uint16_t optionalSize = u16(pe, coff + 16);
    const qsizetype optional = coff + 20;
    if (optionalSize < 2 || !within(pe, optional, optionalSize)) return std::nullopt;
    // The data directories follow the optional header's fixed part: 112 bytes in PE32+, 96 in
    // PE32. The resource table is the third directory.
    const std::uint16_t magic = u16(pe, optional);
    const qsizetype directories = optional + (magic == 0x20B ? 112 : 96);
    if ((magic != 0x20B && magic != 0x10B) || directories + 3 * 8 > optional + optionalSize)
        return std::nullopt;
    const std::uint32_t tableRva = u32(pe, directories + 16);
    const std::uint32_t tableSize = u32(pe, directories + 20);
    const qsizetype sectionTable = optional + optionalSize;
    if (tableRva == 0 || !within(pe, sectionTable, std::uint64_t(sections) * 40))
        return std::nullopt;

    // The file offset of `size` bytes at virtual address `rva`, or -1 outside every section.
    const auto fileOffset = [&](std::uint32_t rva, std::uint32_t size) -> qsizetype {
        for (int i = 0; i < sections; ++i) {
            const qsizetype s = sectionTable + 40 * i;
            const std::uint64_t address = u32(pe, s + 12);
            const std::uint64_t rawSize = u32(pe, s + 16);
            const std::uint64_t rawAt = u32(pe, s + 20);
            if (rva >= address && rva + std::uint64_t(size) <= address + rawSize &&
                within(pe, rawAt + (rva - address), size))
                return qsizetype(rawAt + (rva - address));
        }
        return -1;
    };
    const qsizetype tableAt = fileOffset(tableRva, tableSize);
    if (tableAt < 0) return std::nullopt;
    const QByteArray table = pe.mid(tableAt, tableSize);

    // One directory's entries: (ordinal, offset) pairs; offsets of subdirectories have the high
    // bit set. Named entries do not occur in this program's resources.
    struct Entry {
        std::uint32_t id;
        std::uint32_t offset;
    };
    const auto entries = [&table, &within](std::uint32_t at) -> std::optional<QList<Entry>> {
        if (!within(table, at, 16)) return std::nullopt;
        const int named = u16(table, at + 12);
        const int count = named + u16(table, at + 14);
        if (named != 0 || !within(table, at + 16, std::uint64_t(count) * 8)) return std::nullopt;
        QList<Entry> list;
        for (int i = 0; i < count; ++i)
            list.append({u32(table, at + 16 + 8 * i), u32(table, at + 20 + 8 * i)});
        return list;
    };
    constexpr std::uint32_t kSubdirectory = 0x80000000u;

    QList<Resource> out;
    const auto types = entries(0);
    if (!types) return std::nullopt;
    for (const Entry& type : *types) {
        if (!(type.offset & kSubdirectory)) return std::nullopt;
        const auto names = entries(type.offset & ~kSubdirectory);
        if (!names) return std::nullopt;
        for (const Entry& name : *names) {
            if (!(name.offset & kSubdirectory)) return std::nullopt;
            const auto languages = entries(name.offset & ~kSubdirectory);
            if (!languages) return std::nullopt;
            for (const Entry& language : *languages) {
                // A leaf: the data's virtual address and size, its code page, a reserved word.
                if ((language.offset & kSubdirectory) || !within(table, language.offset, 16))
                    return std::nullopt;
                const std::uint32_t size = u32(table, language.offset + 4);
                const qsizetype at = fileOffset(u32(table, language.offset), size);
                if (at < 0) return std::nullopt;
                out.append({std::uint16_t(type.id), std::uint16_t(name.id),
                            std::uint16_t(language.id), pe.mid(at, size)});
            }
        }
    }
    return out;
}

// One node of a version record: a key, a value and children.
struct VersionNode {
    QString key;
    std::uint16_t type = 0;  // 1 text, 0 binary
    QByteArray value;
    QList<VersionNode> children;

    const VersionNode* child(const QString& name) const {
        for (const VersionNode& c : children)
            if (c.key == name) return &c;
        return nullptr;
    }
    QString text() const {
        QString s;
        for (qsizetype i = 0; i + 1 < value.size(); i += 2) {
            const char16_t c = u16(value, i);
            if (c == 0) break;
            s.append(QChar(c));
        }
        return s;
    }
};

std::optional<VersionNode> readVersionNode(const QByteArray& b, qsizetype at, qsizetype* next) {
    if (at + 6 > b.size()) return std::nullopt;
    const qsizetype length = u16(b, at);
    const qsizetype end = at + length;
    if (length < 6 || end > b.size()) return std::nullopt;
    VersionNode node;
    const std::uint16_t valueLength = u16(b, at + 2);
    node.type = u16(b, at + 4);
    qsizetype pos = 0;
    node.key = utf16z(b, at + 6, end, &pos);
    pos = align4(pos);
    // A text value's length counts UTF-16 words, a binary one's bytes.
    const qsizetype valueBytes = node.type == 1 ? 2 * qsizetype(valueLength) : valueLength;
    if (pos + valueBytes > end) return std::nullopt;
    node.value = b.mid(pos, valueBytes);
    pos = align4(pos + valueBytes);
    while (pos < end) {
        qsizetype after = 0;
        auto child = readVersionNode(b, pos, &after);
        if (!child) return std::nullopt;
        node.children.append(*child);
        pos = align4(after);
    }
    *next = end;
    return node;
}

QString findWindres() {
    for (const char* name : {"x86_64-w64-mingw32-windres", "windres"}) {
        const QString path = QStandardPaths::findExecutable(QLatin1String(name));
        if (!path.isEmpty()) return path;
    }
    return {};
}

}  // namespace

class WindowsResourcesTest : public QObject {
    Q_OBJECT

  public:
    // Reads the compiled script, or the linked executable `executable` when it is not empty.
    explicit WindowsResourcesTest(QString executable) : executable_(std::move(executable)) {}

  private:
    QString executable_;
    QTemporaryDir dir_;
    QString windres_;
    QStringList common_;
    QList<Resource> resources_;
    VersionNode version_;

    const Resource* resource(std::uint16_t type, std::uint16_t id = 0) const {
        for (const Resource& r : resources_)
            if (r.type == type && (id == 0 || r.id == id)) return &r;
        return nullptr;
    }
    const VersionNode* stringTable() const {
        const VersionNode* info = version_.child(QStringLiteral("StringFileInfo"));
        return info != nullptr && !info->children.isEmpty() ? &info->children.first() : nullptr;
    }

    void readExecutable() {
        QFile file(executable_);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(executable_));
        const auto read = readPeResources(file.readAll());
        QVERIFY2(read.has_value(), "the executable's resource section is malformed");
        resources_ = *read;
    }

  private slots:
    void initTestCase() {
        if (!executable_.isEmpty()) {
            readExecutable();
            if (QTest::currentTestFailed()) return;
        } else {
            windres_ = findWindres();
            if (windres_.isEmpty())
                ZANDOR_SKIP_MISSING(
                    "windres is not installed (Debian package binutils-mingw-w64-x86-64)");
            compileScript();
            if (QTest::currentTestFailed()) return;
        }
        const Resource* record = resource(kRtVersion);
        QVERIFY2(record != nullptr, "no version record");
        qsizetype end = 0;
        const auto root = readVersionNode(record->data, 0, &end);
        QVERIFY2(root.has_value(), "the version record is malformed");
        version_ = *root;
    }

  private:
    void compileScript() {
        QVERIFY(dir_.isValid());
        // windres runs the target's C compiler as its preprocessor; without mingw-w64's gcc the
        // host's cpp does the same job for this script, which includes no SDK header.
        common_ = QStringList{QStringLiteral("-I"), QStringLiteral(ZANDOR_APP_DIR)};
        if (QStandardPaths::findExecutable(QStringLiteral("x86_64-w64-mingw32-gcc")).isEmpty())
            common_ << QStringLiteral("--preprocessor=cpp");
        const QString res = dir_.filePath(QStringLiteral("zandor.res"));
        QProcess p;
        p.start(windres_,
                common_ + QStringList{"-i", ZANDOR_APP_DIR "/zandor.rc", "-O", "res", "-o", res});
        QVERIFY(p.waitForFinished(30000));
        QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0,
                 p.readAllStandardError().constData());
        QFile file(res);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const auto read = readRes(file.readAll());
        QVERIFY2(read.has_value(), "the compiled .res is malformed");
        resources_ = *read;
    }

  private slots:
    void scriptCompilesToAnObjectTheLinkerTakes() {
        if (!executable_.isEmpty()) QSKIP("reading a linked executable: nothing to compile");
        // What a MinGW build links into the executable.
        const QString object = dir_.filePath(QStringLiteral("zandor.res.o"));
        QProcess p;
        p.start(windres_, common_ + QStringList{"-i", ZANDOR_APP_DIR "/zandor.rc", "-O", "coff",
                                                "-o", object});
        QVERIFY(p.waitForFinished(30000));
        QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
        QVERIFY(QFileInfo(object).size() > 0);
    }

    void everyResourceIsSpanishSpain() {
        QCOMPARE(resources_.size(), 3);  // the icon, its group and the version record
        for (const Resource& r : resources_) QCOMPARE(r.language, kSpanishSpain);
    }

    void fixedPartGivesVersionOneZeroZeroZeroOfAnApplication() {
        QCOMPARE(version_.key, QStringLiteral("VS_VERSION_INFO"));
        const QByteArray& fixed = version_.value;
        QCOMPARE(fixed.size(), 52);
        QCOMPARE(u32(fixed, 0), kFixedInfoSignature);
        QCOMPARE(u32(fixed, 8), 0x00010000u);   // file version 1.0 ...
        QCOMPARE(u32(fixed, 12), 0u);           // ... .0.0
        QCOMPARE(u32(fixed, 16), 0x00010000u);  // product version
        QCOMPARE(u32(fixed, 20), 0u);
        QCOMPARE(u32(fixed, 28), 0u);  // no special flags
        QCOMPARE(u32(fixed, 36), kVftApp);
    }

    void textsAreSpanishSpainInCodePage1252() {
        const VersionNode* table = stringTable();
        QVERIFY(table != nullptr);
        QCOMPARE(table->key, QStringLiteral("040A04E4"));
        const VersionNode* var = version_.child(QStringLiteral("VarFileInfo"));
        QVERIFY(var != nullptr);
        QCOMPARE(var->children.size(), 1);
        const VersionNode& translation = var->children.first();
        QCOMPARE(translation.key, QStringLiteral("Translation"));
        QCOMPARE(translation.value.size(), 4);
        QCOMPARE(u16(translation.value, 0), kSpanishSpain);
        QCOMPARE(u16(translation.value, 2), 1252);
    }

    void stringTableHoldsEveryEntry_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");  // empty: any one-line text
        QTest::newRow("FileVersion") << "FileVersion"
                                     << "1.0.0.0";
        QTest::newRow("ProductVersion") << "ProductVersion"
                                        << "1.0.0.0";
        QTest::newRow("ProductName") << "ProductName"
                                     << "Zandor";
        QTest::newRow("FileDescription") << "FileDescription"
                                         << "Zandor";
        QTest::newRow("InternalName") << "InternalName"
                                      << "Zandor";
        QTest::newRow("OriginalFilename") << "OriginalFilename"
                                          << "Zandor";
        QTest::newRow("Comments") << "Comments" << QString();
        QTest::newRow("CompanyName") << "CompanyName" << QString();
        QTest::newRow("LegalTrademarks") << "LegalTrademarks" << QString();
        QTest::newRow("LegalCopyright") << "LegalCopyright" << QString();
    }
    void stringTableHoldsEveryEntry() {
        QFETCH(QString, key);
        QFETCH(QString, value);
        const VersionNode* table = stringTable();
        QVERIFY(table != nullptr);
        const VersionNode* entry = table->child(key);
        QVERIFY2(entry != nullptr, qPrintable(key + QStringLiteral(" is missing")));
        QCOMPARE(entry->type, 1);
        const QString text = entry->text();
        if (!value.isEmpty()) {
            QCOMPARE(text, value);
        } else {
            QVERIFY2(!text.trimmed().isEmpty(), qPrintable(key + QStringLiteral(" is empty")));
            QVERIFY(!text.contains(QLatin1Char('\n')));
        }
    }

    void commentsDescribeTheGameInSpanish() {
        const VersionNode* table = stringTable();
        QVERIFY(table != nullptr);
        const VersionNode* comments = table->child(QStringLiteral("Comments"));
        QVERIFY(comments != nullptr);
        QVERIFY2(comments->text().contains(QStringLiteral("caballos")),
                 qPrintable(comments->text()));
    }

    void iconIsTheProgramIconIn24Bits() {
        const Resource* group = resource(kRtGroupIcon);
        QVERIFY(group != nullptr);
        // The group: reserved, type 1, one entry of 14 bytes.
        QCOMPARE(group->data.size(), 6 + 14);
        QCOMPARE(u16(group->data, 2), 1);
        QCOMPARE(u16(group->data, 4), 1);
        QCOMPARE(quint8(group->data[6]), 32);
        QCOMPARE(quint8(group->data[7]), 32);
        QCOMPARE(u16(group->data, 12), 24);
        const Resource* icon = resource(kRtIcon, u16(group->data, 18));
        QVERIFY(icon != nullptr);

        // The image is the .ico's without its directory: a bitmap header, colours, mask.
        const QImage picture(QStringLiteral(ZANDOR_ICON));
        QCOMPARE(picture.size(), QSize(32, 32));
        const QByteArray expected = zandor::packaging::icoFile(picture).mid(22);
        QCOMPARE(icon->data.size(), expected.size());
        QCOMPARE(u32(icon->data, 4), 32u);
        QCOMPARE(u16(icon->data, 14), 24);
        QVERIFY2(icon->data == expected, "the executable's icon is not the program icon");
    }
};

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    // --executable FILE, taken out of the arguments before Qt Test reads them.
    QString executable;
    QList<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--executable") == 0 && i + 1 < argc) {
            executable = QString::fromLocal8Bit(argv[++i]);
        } else {
            args.append(argv[i]);
        }
    }
    if (!executable.isEmpty() && !QFileInfo::exists(executable))
        return zandor::test::skipWholeTest(QStringLiteral("%1 was not built").arg(executable));
    WindowsResourcesTest test(executable);
    return zandor::test::exitStatus(QTest::qExec(&test, int(args.size()), args.data()));
}

#include "test_windows_resources.moc"
