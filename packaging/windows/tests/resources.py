#!/usr/bin/python3
"""Reads the version information, the manifest and the icon back from the Windows program.

Usage: resources.py PROGRAM VERSION. Prints each fault and exits with status 1 if any.
"""
import struct
import sys
import xml.etree.ElementTree as ElementTree

import pefile

RT_ICON = 3
RT_GROUP_ICON = 14
RT_MANIFEST = 24
RUSSIAN_UNICODE = "041904B0"
SUPPORTED_OS = {
    "{e2011457-1546-43c5-a5fe-008deee3d3f0}",  # Windows Vista
    "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",  # Windows 7
    "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",  # Windows 8
    "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",  # Windows 8.1
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",  # Windows 10 and 11
}
ICON_SIZES = [16, 24, 32, 48, 256]


def resources(pe, type_id):
    """The (id, data) of every resource of one type, in every language."""
    found = []
    for entry in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if entry.id != type_id:
            continue
        for named in entry.directory.entries:
            for language in named.directory.entries:
                rva, size = language.data.struct.OffsetToData, language.data.struct.Size
                found.append((named.id, pe.get_data(rva, size)))
    return found


def version_faults(pe, version):
    expected = {
        "FileDescription": "Расчёт длины провода для намотки катушки",
        "FileVersion": version,
        "LegalCopyright": "© 2026 The winding-length authors",
        "OriginalFilename": "winding-length.exe",
        "ProductName": "winding-length",
        "ProductVersion": version,
    }
    tables, translations = {}, []
    for info in getattr(pe, "FileInfo", [[]])[0]:
        if info.Key == b"StringFileInfo":
            for table in info.StringTable:
                tables[table.LangID.decode().upper()] = {
                    key.decode(): value.decode() for key, value in table.entries.items()
                }
        elif info.Key == b"VarFileInfo":
            translations += [var.entry.get(b"Translation") for var in info.Var]
    faults = []
    if list(tables) != [RUSSIAN_UNICODE]:
        faults.append(f"string tables {list(tables)}, not only {RUSSIAN_UNICODE}")
    if tables.get(RUSSIAN_UNICODE) != expected:
        faults.append(f"version strings {tables.get(RUSSIAN_UNICODE)}, not {expected}")
    if translations != ["0x0419 0x04b0"]:
        faults.append(f"translations {translations}, not Russian in Unicode")
    fixed = pe.VS_FIXEDFILEINFO[0]
    numbers = [int(part) for part in version.split(".")] + [0]
    packed = [numbers[0] << 16 | numbers[1], numbers[2] << 16 | numbers[3]]
    for name in ("File", "Product"):
        shown = [getattr(fixed, name + "VersionMS"), getattr(fixed, name + "VersionLS")]
        if shown != packed:
            faults.append(f"fixed {name.lower()} version {shown}, not {packed}")
    return faults


def manifest_faults(pe):
    manifests = resources(pe, RT_MANIFEST)
    if [resource_id for resource_id, _ in manifests] != [1]:
        return [f"manifest resources {[i for i, _ in manifests]}, not one with id 1"]
    root = ElementTree.fromstring(manifests[0][1])
    levels = [node.get("level") for node in root.iter("{urn:schemas-microsoft-com:asm.v3}"
                                                      "requestedExecutionLevel")]
    supported = {node.get("Id") for node in root.iter("{urn:schemas-microsoft-com:"
                                                      "compatibility.v1}supportedOS")}
    faults = []
    if levels != ["asInvoker"]:
        faults.append(f"execution levels {levels}, not asInvoker")
    if supported != SUPPORTED_OS:
        faults.append(f"supported systems {sorted(supported)}, not Vista to 10/11")
    return faults


def icon_faults(pe):
    groups = resources(pe, RT_GROUP_ICON)
    if len(groups) != 1:
        return [f"{len(groups)} icon groups, not 1"]
    images = dict(resources(pe, RT_ICON))
    group = groups[0][1]
    _, kind, count = struct.unpack_from("<HHH", group)
    faults = [] if kind == 1 else [f"icon group of type {kind}"]
    sizes = []
    for index in range(count):
        width, height, _, _, _, _, size, image_id = struct.unpack_from("<BBBBHHIH",
                                                                        group, 6 + 14 * index)
        side = width or 256
        sizes.append(side)
        image = images.get(image_id, b"")
        if len(image) != size:
            faults.append(f"{side}-pixel image {image_id}: {len(image)} bytes, not {size}")
        elif image.startswith(b"\x89PNG"):
            shown = struct.unpack_from(">II", image, 16)
            if shown != (side, side):
                faults.append(f"{side}-pixel PNG image is {shown}")
        else:
            # A bitmap's height counts the image and its transparency mask.
            shown = struct.unpack_from("<ii", image, 4)
            if shown != (side, 2 * side) or (width, height) != (side, side):
                faults.append(f"{side}-pixel bitmap is {shown}")
    if sorted(sizes) != ICON_SIZES:
        faults.append(f"icon sizes {sizes}, not {ICON_SIZES}")
    return faults


def main():
    program, version = sys.argv[1:]
    pe = pefile.PE(program)
    if hasattr(pe, "DIRECTORY_ENTRY_RESOURCE") and hasattr(pe, "VS_FIXEDFILEINFO"):
        faults = version_faults(pe, version) + manifest_faults(pe) + icon_faults(pe)
    else:
        faults = ["no version information"]
    for fault in faults:
        print(f"{program}: {fault}", file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
