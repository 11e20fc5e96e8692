#!/usr/bin/env python3
"""Checks that the project's folders include only the layers below them.

core <- store <- app <- ui <- src, with desktop (which stands alone) <- app, and picture and
giffile (each on core) <- ui; cli on core, store and picture. A folder may include its own
headers and those of the folders listed for it below; the generated quilletconfig.h is open to
every folder but core, store and picture.
"""
import pathlib
import re
import sys

ALLOWED = {
    "core": {"core"},
    "store": {"store", "core"},
    "desktop": {"desktop", "quilletconfig.h"},
    "app": {"app", "core", "store", "desktop", "quilletconfig.h", "buildstamp_epoch.h"},
    "ui": {"ui", "app", "core", "store", "picture", "giffile", "quilletconfig.h"},
    "src": {"ui", "app", "core", "store", "desktop", "picture", "giffile", "quilletconfig.h"},
    "picture": {"picture", "core"},
    "giffile": {"giffile", "core", "quilletconfig.h"},
    "cli": {"cli", "core", "store", "picture", "quilletconfig.h"},
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def layer_of(include):
    """The folder an include names ("core/maskformat.h" -> core), or the file itself."""
    return include.split("/", 1)[0] if "/" in include else include


def violations(root):
    for folder, allowed in ALLOWED.items():
        for path in sorted((root / folder).rglob("*")) if (root / folder).is_dir() else []:
            if path.suffix not in {".h", ".cpp"}:
                continue
            for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                include = match.group(1)
                if include.endswith(".moc") or include.startswith("moc_"):
                    continue
                if layer_of(include) not in allowed:
                    yield f"{path.relative_to(root)}:{number}: {folder}/ includes {include}"


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    if not (root / "core").is_dir():
        print(f"no core/ under {root}")
        return 1
    found = list(violations(root))
    for line in found:
        print(line)
    print(f"{len(found)} includes against the layering" if found else "layering holds")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
