#!/usr/bin/env python3
"""Builds tests/cmake/sample against quillet-mask installed from this build, with one generator.

It installs the QuilletMask package into a fresh prefix, builds the sample, runs its program and
checks the masks it prints; builds again with nothing changed and sees nothing done; touches the
picture without changing it and sees the header and the program left alone; then changes the
picture and the font and sees the new masks.

    sample_project_test.py BUILD_DIR GENERATOR [CMAKE]
"""
import os
import shutil
import subprocess
import sys
import tempfile

SAMPLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "sample")
REBUILD_WORDS = ("Building C object", "Linking C executable")


def run(command, cwd=None):
    done = subprocess.run(command, cwd=cwd, capture_output=True, text=True)
    if done.returncode != 0:
        raise SystemExit(f"failed: {' '.join(command)}\n{done.stdout}{done.stderr}")
    return done.stdout + done.stderr


def pbm(dots):
    """A 16 x 8 plain PBM, white (lit) at the given (x, y), black elsewhere (1 is black)."""
    rows = [" ".join("0" if (x, y) in dots else "1" for x in range(16)) for y in range(8)]
    return "P1\n16 8\n" + "\n".join(rows) + "\n"


def psf2(a_rows, b_rows):
    """A PSF2 font of two glyphs of three rows by five columns, "a" and "b", with its table."""
    header = bytes([0x72, 0xB5, 0x4A, 0x86])
    for field in (0, 32, 1, 2, 3, 3, 5):  # version, header size, flags .. width
        header += field.to_bytes(4, "little")
    return header + bytes(a_rows) + bytes(b_rows) + b"a\xffb\xff"


def write(path, content, mode="w"):
    with open(path, mode) as out:
        out.write(content)


class Checks:
    def __init__(self):
        self.failures = 0

    def equal(self, what, got, wanted):
        if got == wanted:
            print(f"ok: {what}")
        else:
            self.failures += 1
            print(f"FAIL: {what}\n  got:    {got!r}\n  wanted: {wanted!r}")

    def true(self, what, holds, detail=""):
        self.equal(what + (f" ({detail})" if detail and not holds else ""), holds, True)


def main():
    build_dir, generator = sys.argv[1], sys.argv[2]
    cmake = sys.argv[3] if len(sys.argv) > 3 else "cmake"
    checks = Checks()
    with tempfile.TemporaryDirectory() as scratch:
        prefix = os.path.join(scratch, "prefix")
        run([cmake, "--install", build_dir, "--component", "mask", "--prefix", prefix])
        source = os.path.join(scratch, "sample")
        shutil.copytree(SAMPLE, source)
        picture = os.path.join(source, "sprites.pbm")
        font = os.path.join(source, "font.psf")
        write(picture, pbm({(0, 0), (15, 7)}))
        write(font, psf2([0xF8, 0, 0], [0x80, 0x80, 0x80]), "wb")

        binary = os.path.join(scratch, "build")
        run([cmake, "-S", source, "-B", binary, "-G", generator,
             "-DCMAKE_PREFIX_PATH=" + prefix, "-DCMAKE_BUILD_TYPE=Release"])
        build = [cmake, "--build", binary]
        header = os.path.join(binary, "sprites.h")
        program = [os.path.join(binary, "show")]

        run(build)
        # Right-first: the right module (a dot at its bottom right) before the left one (a dot at
        # its top left); the clock's 2 with the colon, a 0 and a 5; "a" enters as one top dot.
        checks.equal("the first build's masks", run(program), (
            "0 0 0 0 0 0 0 1 128 0 0 0 0 0 0 0\n"
            "0 219 63 109\n"
            "25 frames of 2 modules, 50 ms each: 0 0 0 0 0 0 0 0 1 0 0 0 0 0 0 0\n"))

        again = run(build)
        checks.true("nothing changed: nothing is built", not any(
            word in again for word in REBUILD_WORDS + ("Generating",)), again)

        # The picture touched, its content the same: quillet-mask runs, the header stays.
        before = os.stat(header)
        os.utime(picture, (before.st_mtime + 10, before.st_mtime + 10))
        touched = run(build)
        checks.equal("a touched picture leaves the header's time",
                     os.stat(header).st_mtime_ns, before.st_mtime_ns)
        checks.true("a touched picture rebuilds nothing", not any(
            word in touched for word in REBUILD_WORDS), touched)

        # Changed content: new masks, through the depfile for the font, which no argument lists
        # as a dependency.
        write(picture, pbm({(1, 0), (14, 7)}))
        write(font, psf2([0x80, 0x80, 0x80], [0xF8, 0, 0]), "wb")
        for changed in (picture, font):
            os.utime(changed, (before.st_mtime + 20, before.st_mtime + 20))
        run(build)
        checks.equal("a changed picture and font give new masks", run(program), (
            "0 0 0 0 0 0 0 2 64 0 0 0 0 0 0 0\n"
            "0 219 63 109\n"
            "25 frames of 2 modules, 50 ms each: 0 0 0 0 0 0 0 0 1 1 1 0 0 0 0 0\n"))

        # The package suits a cross-compiling build too, whose pointers are not the host's.
        script = os.path.join(scratch, "version.cmake")
        write(script, "cmake_minimum_required(VERSION 3.20)\n"
                      "set(PACKAGE_FIND_VERSION 1.0)\nset(PACKAGE_FIND_VERSION_MAJOR 1)\n"
                      "set(CMAKE_SIZEOF_VOID_P 4)\n"
                      f"include({prefix}/lib/cmake/QuilletMask/QuilletMaskConfigVersion.cmake)\n"
                      "message(\"compatible=${PACKAGE_VERSION_COMPATIBLE} "
                      "unsuitable=${PACKAGE_VERSION_UNSUITABLE}\")\n")
        checks.equal("a 32-bit target finds the package",
                     run([cmake, "-P", script]).strip(), "compatible=TRUE unsuitable=")
    print(f"{checks.failures} failures" if checks.failures else "all checks passed")
    return 1 if checks.failures else 0


if __name__ == "__main__":
    sys.exit(main())
