#include "WindowsResources.h"

#include <QtEndian>

namespace {

// Little-endian numbers at `at`, 0 where `data` ends before them.
quint16 word(const QByteArray& data, qint64 at)
{
    return at >= 0 && at + 2 <= data.size() ? qFromLittleEndian<quint16>(data.constData() + at) : 0;
}

quint32 dword(const QByteArray& data, qint64 at)
{
    return at >= 0 && at + 4 <= data.size() ? qFromLittleEndian<quint32>(data.constData() + at) : 0;
}

qint64 aligned(qint64 at) { return (at + 3) & ~qint64(3); }

// A .res file: entries of a header (data size, header size, type, name, flags, language) and data.
QList<TWindowsResource> resFileResources(const QByteArray& file)
{
    QList<TWindowsResource> resources;
    for (qint64 at = 0; at + 8 <= file.size();) {
        const quint32 dataSize = dword(file, at);
        const quint32 headerSize = dword(file, at + 4);
        if (headerSize < 32 || at + headerSize + dataSize > file.size())
            return {};
        const quint16 type = word(file, at + 8) == 0xffff ? word(file, at + 10) : 0;
        const quint16 id = word(file, at + 12) == 0xffff ? word(file, at + 14) : 0;
        const quint16 language = word(file, at + headerSize - 10);
        if (dataSize > 0)  // the file starts with an empty entry
            resources.append({type, id, language, file.mid(at + headerSize, dataSize)});
        at = aligned(at + headerSize + dataSize);
    }
    return resources;
}

// Where an address of the loaded program (an RVA) lies in the file, by the section that holds it.
struct TSections {
    const QByteArray& file;
    qint64 table;
    int count;

    std::optional<qint64> offsetOf(quint32 rva) const
    {
        for (int i = 0; i < count; ++i) {
            const qint64 header = table + 40 * i;
            const quint32 address = dword(file, header + 12);
            const quint32 size = std::max(dword(file, header + 8), dword(file, header + 16));
            if (rva >= address && rva - address < size)
                return qint64(dword(file, header + 20)) + (rva - address);
        }
        return std::nullopt;
    }
};

// The resource directory's three levels (type, id, language) under `directory`, an offset from
// the start of the resource section `base`; `path` holds the numbers of the levels above.
void collect(const QByteArray& file, const TSections& sections, qint64 base, qint64 directory,
             QList<quint16> path, QList<TWindowsResource>& out)
{
    const int entries = word(file, base + directory + 12) + word(file, base + directory + 14);
    for (int i = 0; i < entries; ++i) {
        const qint64 entry = base + directory + 16 + 8 * i;
        const quint32 name = dword(file, entry);
        const quint32 target = dword(file, entry + 4);
        QList<quint16> here = path;
        here.append(name & 0x80000000 ? 0 : quint16(name));
        if (target & 0x80000000) {
            if (here.size() < 3)
                collect(file, sections, base, target & 0x7fffffff, here, out);
        } else if (here.size() == 3) {
            const std::optional<qint64> data = sections.offsetOf(dword(file, base + target));
            const quint32 size = dword(file, base + target + 4);
            if (data && *data + size <= file.size())
                out.append({here[0], here[1], here[2], file.mid(*data, size)});
        }
    }
}

// A PE file: the DOS header points to the PE header, whose optional header's third data
// directory is the resource section's address.
QList<TWindowsResource> peFileResources(const QByteArray& file)
{
    const qint64 pe = dword(file, 0x3c);
    if (file.mid(pe, 4) != QByteArrayView("PE\0\0", 4))
        return {};
    const qint64 optional = pe + 24;
    const quint16 magic = word(file, optional);
    if (magic != 0x10b && magic != 0x20b)
        return {};
    const qint64 directories = optional + (magic == 0x20b ? 112 : 96);
    const quint32 resourcesRva = dword(file, directories + 2 * 8);
    const TSections sections{file, optional + word(file, pe + 20), word(file, pe + 6)};
    const std::optional<qint64> base = sections.offsetOf(resourcesRva);
    QList<TWindowsResource> resources;
    if (resourcesRva != 0 && base)
        collect(file, sections, *base, 0, {}, resources);
    return resources;
}

}  // namespace

QList<TWindowsResource> windowsResources(const QByteArray& file)
{
    return file.startsWith("MZ") ? peFileResources(file) : resFileResources(file);
}

std::optional<TWindowsResource> findResource(const QList<TWindowsResource>& resources, quint16 type,
                                             std::optional<quint16> id)
{
    for (const TWindowsResource& resource : resources)
        if (resource.type == type && (!id || resource.id == *id))
            return resource;
    return std::nullopt;
}
