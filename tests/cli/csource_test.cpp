// The source code quillet-mask writes, as compilers and interpreters take it: C as a header that
// stands alone and may be included twice, compiled as C99 and C++17, with program memory on every
// platform; Python and JSON read by Python; Rust compiled where rustc is installed.
#include "tests/cli/maskprocess.h"
#include "tests/support/gifwriter.h"
#include "tests/support/testsupport.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iostream>
#include <tuple>

using namespace masktest;

namespace {

// The values a plain run prints (one list, or a line per module), as one line of numbers.
QByteArray flattened(const QByteArray &plain)
{
    QByteArray out = plain.simplified();
    out.replace(", ", " ");
    return out + '\n';
}

QString rustCompiler()
{
    const QString onPath = QStandardPaths::findExecutable("rustc");
    if (!onPath.isEmpty())
        return onPath;
    const QString fromRustup = QDir::homePath() + "/.cargo/bin/rustc";
    return QFileInfo(fromRustup).isExecutable() ? fromRustup : QString();
}

} // namespace

// The masks in each language: C compiled as C99 and as C++17, Python and JSON read by Python,
// Rust compiled where rustc is installed; each prints its values, which must be those of a
// plain run in decimal, and its counts.
TEST(SourceCode, SourceCodeCompilesAndHoldsTheMasksInEveryLanguage)
{
    using namespace testsupport;
    const QString cc = QStandardPaths::findExecutable("cc");
    const QString cxx = QStandardPaths::findExecutable("c++");
    const QString python = QStandardPaths::findExecutable("python3");
    ASSERT_FALSE(cc.isEmpty() || cxx.isEmpty() || python.isEmpty())
        << "the tests need cc, c++ and python3";
    const QString rustc = rustCompiler();
    QTemporaryDir dir;

    // Two frames of two modules, and a sign of two rows of two modules.
    const std::string walk = gifOf(16, 8,
                                   {GifFrame::filled(0, 0, 16, 8, kGifBlack).set(0, 0, kGifWhite),
                                    GifFrame::filled(0, 0, 16, 8, kGifBlack).set(9, 1, kGifWhite)});
    const QString gif = dir.filePath("walk-cycle.gif");
    ASSERT_TRUE(testsupport::writeFile(gif, QByteArray::fromStdString(walk)));
    // Twenty frames of a dot that walks down a column, each shown longer: lists over many lines.
    std::vector<GifFrame> steps;
    QByteArray stepDelays;
    for (int step = 0; step < 20; ++step) {
        steps.push_back(GifFrame::filled(0, 0, 8, 8, kGifBlack).set(0, step % 8, kGifWhite));
        steps.back().delayHundredths = 2 + step;
        stepDelays += " " + QByteArray::number(10 * (2 + step));
    }
    const QString stepsGif = dir.filePath("steps.gif");
    ASSERT_TRUE(testsupport::writeFile(stepsGif, QByteArray::fromStdString(gifOf(8, 8, steps))));
    QImage sign(16, 16, QImage::Format_RGB32);
    sign.fill(Qt::black);
    sign.setPixelColor(15, 15, Qt::white);
    const QString png = dir.filePath("sign.png");
    ASSERT_TRUE(sign.save(png));

    struct Case {
        QStringList arguments;  // with --name NAME, and without --emit
        const char *type;       // of C
        int frames, modules;    // the counts written beside the array; 0 for none
        QByteArray delays = {}; // the frames' delays written beside them, after the values
    };
    const Case cases[] = {
        {{"convert", "seg7", "--name", "d1", "-f", "hex", "0x3F"}, "uint8_t", 0, 0},
        {{"convert", "seg14", "--name", "d2", "-f", "bin", "0x4001"}, "uint16_t", 0, 0},
        {{"text", "seg14", "--name", "word", "--active-low", "Hi."}, "uint16_t", 0, 0},
        {{"text", "seg7", "--name", "digits", "--wiring", "max7219", "0123456789"},
         "uint8_t",
         0,
         0},
        {{"convert", "matrix", "--name", "heart", "--wiring", "ht16k33", "--from-end",
          "0,0x66,0xFF,0xFF,0x7E,0x3C,0x18,0"},
         "uint8_t",
         0,
         0},
        {{"image", "--name", "sign", "--chain", "right-first", png}, "uint8_t", 0, 4},
        {{"image", "--name", "walk", "-f", "bin", gif}, "uint8_t", 2, 2, " 100 100"},
        {{"image", "--name", "slow", "--delay", "1000", gif}, "uint8_t", 2, 2, " 1000 1000"},
        {{"image", "--name", "steps", stepsGif}, "uint8_t", 20, 1, stepDelays},
        {{"text", "seg14", "--name", "alphabet", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"},
         "uint16_t",
         0,
         0},
    };
    for (const Case &c : cases) {
        const std::string what = c.arguments.join(' ').toStdString();
        const QString name = c.arguments[c.arguments.indexOf("--name") + 1];
        QStringList plain = c.arguments;
        plain.remove(plain.indexOf("--name"), 2);
        if (const int format = plain.indexOf("-f"); format >= 0)
            plain.remove(format, 2);
        plain << "-f"
              << "dec";
        const QByteArray values = flattened(run(plain).out);
        QByteArray counts;
        if (c.frames > 0)
            counts += QByteArray::number(c.frames) + ' ';
        if (c.modules > 0)
            counts += QByteArray::number(c.modules) + ' ';
        const QByteArray expected = counts + values.chopped(1) + c.delays + '\n';
        const QByteArray delaysName = name.toUtf8() + "_DELAYS_MS";
        const auto emitted = [&](const char *language) {
            const Finished source = run(QStringList(c.arguments) << "--emit" << language);
            EXPECT_EQ(source.status, 0) << what << " --emit " << language;
            return source.out;
        };

        // C: the counts, then every value through a pointer to the first.
        const QByteArray cSource = emitted("c");
        EXPECT_TRUE(cSource.contains(QByteArray("static const ") + c.type)) << what;
        QByteArray printCounts;
        if (c.frames > 0)
            printCounts += "    printf(\"%d \", " + name.toUtf8() + "_FRAMES);\n";
        if (c.modules > 0)
            printCounts += "    printf(\"%d \", " + name.toUtf8() + "_MODULES);\n";
        const QByteArray element = QByteArray(c.type);
        QByteArray printDelays;
        if (!c.delays.isEmpty())
            printDelays = "    for (unsigned f = 0; f < " + name.toUtf8() +
                          "_FRAMES; ++f)\n        printf(\" %u\", (unsigned)" + delaysName +
                          "[f]);\n";
        ASSERT_TRUE(testsupport::writeFile(dir.filePath(name + ".h"), cSource));
        const QString cFile = dir.filePath(name + ".c");
        // The header alone brings what it needs, and may be included twice.
        const QByteArray header = "#include \"" + name.toUtf8() + ".h\"\n";
        ASSERT_TRUE(testsupport::writeFile(
            cFile,
            header + header + "#include <stdio.h>\nint main(void)\n{\n" + printCounts +
                "    const " + element + " *first = (const " + element + " *)" + name.toUtf8() +
                ";\n"
                "    for (unsigned i = 0; i < sizeof " +
                name.toUtf8() + " / sizeof *first; ++i)\n" +
                "        printf(\"%s%u\", i ? \" \" : \"\", (unsigned)first[i]);\n" + printDelays +
                "    printf(\"\\n\");\n"
                "    return 0;\n}\n"));
        const QString binary = dir.filePath(name);
        for (const auto &[compiler, standard] : {std::pair{cc, "-std=c99"}, {cxx, "-std=c++17"}}) {
            const Finished ran = compileAndRun(compiler,
                                               {standard, "-Wall", "-Wextra", "-Werror", "-x",
                                                compiler == cc ? "c" : "c++", "-o", binary, cFile},
                                               binary);
            EXPECT_EQ(ran.out, expected) << what << " as " << standard << "\n"
                                         << ran.err.toStdString();
        }

        // Python and JSON, read by Python; the counts are names of their own in Python.
        const QString reader = dir.filePath("read.py");
        ASSERT_TRUE(testsupport::writeFile(
            reader, "import ast, json, sys\n"
                    "def flat(v):\n"
                    "    return [x for i in v for x in flat(i)] if isinstance(v, list) else [v]\n"
                    "text = open(sys.argv[2]).read()\n"
                    "if sys.argv[1] == 'json':\n"
                    "    data = json.loads(text)\n"
                    "    print(data['display'], data['wiring'], ' '.join(data['options']))\n"
                    "    values = flat(data['masks']) + data.get('delays_ms', [])\n"
                    "    counts = []\n"
                    "else:\n"
                    "    names = {}\n"
                    "    for node in ast.parse(text).body:\n"
                    "        names[node.targets[0].id] = ast.literal_eval(node.value)\n"
                    "    counts = [names[n] for n in (sys.argv[3] + '_FRAMES', sys.argv[3] + "
                    "'_MODULES') if n in names]\n"
                    "    values = flat(names[sys.argv[3]]) + names.get(sys.argv[3] + "
                    "'_DELAYS_MS', [])\n"
                    "print(' '.join(str(v) for v in counts + values))\n"));
        for (const char *language : {"python", "json"}) {
            const QString source = dir.filePath(name + "." + language);
            ASSERT_TRUE(testsupport::writeFile(source, emitted(language)));
            const Finished read = runProgram(python, {reader, language, source, name});
            EXPECT_EQ(read.status, 0) << what << " " << language << "\n" << read.err.toStdString();
            if (QByteArray(language) == "python") {
                EXPECT_EQ(read.out, expected) << what;
            } else {
                const QList<QByteArray> lines = read.out.split('\n');
                ASSERT_GE(lines.size(), 2) << what;
                EXPECT_TRUE(
                    lines[0].startsWith(plain[0] == "image" ? "matrix " : plain[1].toUtf8()))
                    << lines[0].toStdString();
                EXPECT_EQ(lines[1] + '\n', values.chopped(1) + c.delays + '\n') << what;
            }
        }

        // Rust: the counts and the values through the array's Debug form.
        if (rustc.isEmpty())
            continue;
        QByteArray printRust = "fn main() {\n";
        if (c.frames > 0)
            printRust += "    print!(\"{} \", " + name.toUtf8() + "_FRAMES);\n";
        if (c.modules > 0)
            printRust += "    print!(\"{} \", " + name.toUtf8() + "_MODULES);\n";
        printRust += "    let all = format!(\"{:?}\", " + name.toUtf8() +
                     ");\n"
                     "    print!(\"{}\", all.replace(['[', ']', ','], \"\")"
                     ".split_whitespace().collect::<Vec<_>>().join(\" \"));\n";
        if (!c.delays.isEmpty())
            printRust +=
                "    for d in " + delaysName + ".iter() {\n        print!(\" {}\", d);\n    }\n";
        printRust += "    println!();\n}\n";
        const QString rust = dir.filePath(name + ".rs");
        ASSERT_TRUE(testsupport::writeFile(rust, emitted("rust") + printRust));
        const Finished ran = compileAndRun(
            rustc, {"--edition", "2021", "-D", "warnings", "-o", binary, rust}, binary);
        EXPECT_EQ(ran.out, expected) << what << " in Rust\n" << ran.err.toStdString();
    }
    if (rustc.isEmpty())
        std::cout << "no rustc: the Rust was not compiled\n";
}

// The keywords of the Python that is here are refused as names, each saying that Python keeps it;
// a soft keyword taken as a name is one this Python assigns.
TEST(SourceCode, ThisPythonsKeywordsAreRefusedAsNames)
{
    const QString python = QStandardPaths::findExecutable("python3");
    ASSERT_FALSE(python.isEmpty()) << "the tests need python3";
    const auto words = [&](const char *list) {
        const Finished listed =
            runProgram(python, {"-c", QString("import keyword; print(' '.join(%1))").arg(list)});
        return QString::fromUtf8(listed.out).split(' ', Qt::SkipEmptyParts);
    };
    const QStringList hard = words("keyword.kwlist + ['__debug__']");
    ASSERT_GE(hard.size(), 35);
    for (const QString &word : hard) {
        const Finished refused =
            run({"text", "seg7", "--emit", "python", "--name", word.trimmed(), "8"});
        EXPECT_EQ(refused.status, 2) << word.toStdString();
        EXPECT_TRUE(refused.err.contains("Python")) << refused.err.toStdString();
    }
    QTemporaryDir dir;
    for (const QString &word : words("getattr(keyword, 'softkwlist', [])")) {
        const Finished taken =
            run({"text", "seg7", "--emit", "python", "--name", word.trimmed(), "8"});
        if (taken.status != 0)
            continue; // refused for another language's sake
        const QString source = dir.filePath("soft.py");
        ASSERT_TRUE(testsupport::writeFile(source, taken.out));
        EXPECT_EQ(runProgram(python, {source}).status, 0) << word.toStdString();
    }
}

namespace {

// Program memory as a platform's own header marks and reads it: in a section of its own, read
// through functions that count their reads, so that a test sees that the header's PROGMEM and
// readers were the ones used. `readers` are the pgm_read_* the platform defines.
QByteArray platformHeader(const QByteArray &readers)
{
    QByteArray header = "#pragma once\n#include <stdint.h>\n"
                        "#define PROGMEM __attribute__((section(\"platform_progmem\")))\n"
                        "static unsigned platformReads;\n";
    if (readers.contains("byte"))
        header += "static inline uint8_t platformByte(const void *a)\n"
                  "{ ++platformReads; return *(const uint8_t *)a; }\n"
                  "#define pgm_read_byte(addr) platformByte((const void *)(addr))\n";
    if (readers.contains("word"))
        header += "static inline uint16_t platformWord(const void *a)\n"
                  "{ ++platformReads; return *(const uint16_t *)a; }\n"
                  "#define pgm_read_word(addr) platformWord((const void *)(addr))\n";
    return header;
}

} // namespace

// --progmem keeps the program memory a platform has and gives what it lacks, so that the same
// reading code builds and reads the masks on AVR, on the ESP8266 and ESP32 Arduino cores and on
// a desktop compiler, whichever header comes first. The platforms are imitated with the host's
// compilers by predefining what they define, their headers marking program memory their own way;
// avr-gcc builds it for a real AVR where it is installed.
TEST(SourceCode, ProgramMemoryBuildsOnEveryPlatform)
{
    const QString cc = QStandardPaths::findExecutable("cc");
    const QString cxx = QStandardPaths::findExecutable("c++");
    ASSERT_FALSE(cc.isEmpty() || cxx.isEmpty()) << "the tests need cc and c++";
    QTemporaryDir dir;
    using testsupport::GifFrame;
    const std::string walk =
        testsupport::gifOf(8, 8,
                           {GifFrame::filled(0, 0, 8, 8, testsupport::kGifWhite),
                            GifFrame::filled(0, 0, 8, 8, testsupport::kGifBlack)});
    const QString gif = dir.filePath("walk.gif");
    ASSERT_TRUE(testsupport::writeFile(gif, QByteArray::fromStdString(walk)));
    const std::pair<const char *, QStringList> headers[] = {
        {"digits.h", {"text", "seg7", "--c", "digits", "--progmem", "012"}},
        {"word.h", {"text", "seg14", "--c", "word", "--progmem", "HI"}},
        {"walk.h", {"image", "--c", "walk", "--progmem", "--delay", "250", gif}},
    };
    for (const auto &[file, arguments] : headers) {
        const Finished made = run(arguments);
        ASSERT_EQ(made.status, 0) << made.err.toStdString();
        ASSERT_TRUE(testsupport::writeFile(dir.filePath(file), made.out));
    }
    // Every header twice; the masks read through the readers the firmware would use.
    const QByteArray main =
        "#include \"digits.h\"\n#include \"digits.h\"\n#include \"word.h\"\n"
        "#include \"walk.h\"\n#include \"walk.h\"\n#include <stdio.h>\n"
        "int main(void)\n{\n"
        "    printf(\"%u %u %u\", (unsigned)pgm_read_byte(&digits[0]),\n"
        "           (unsigned)pgm_read_byte(&digits[1]),\n"
        "           (unsigned)pgm_read_byte(&digits[2]));\n"
        "    printf(\" %u %u\", (unsigned)pgm_read_word(&word[0]),\n"
        "           (unsigned)pgm_read_word(&word[1]));\n"
        "    printf(\" %u %u %u\", (unsigned)pgm_read_byte(&walk[0][0][0]),\n"
        "           (unsigned)pgm_read_word(&walk_DELAYS_MS[0]),\n"
        "           (unsigned)pgm_read_word(&walk_DELAYS_MS[1]));\n"
        "#ifdef PLATFORM\n"
        "    extern const char __start_platform_progmem[];\n"
        "    extern const char __stop_platform_progmem[];\n"
        "    const char *at = (const char *)digits;\n"
        "    printf(\" %s %u\", at >= __start_platform_progmem &&\n"
        "           at < __stop_platform_progmem ? \"in-progmem\" : \"elsewhere\",\n"
        "           platformReads);\n"
        "#endif\n"
        "    printf(\"\\n\");\n"
        "    return 0;\n}\n";
    ASSERT_TRUE(testsupport::writeFile(dir.filePath("main.c"), main));
    // 0, 1, 2 on seg7; H and I on seg14; the first frame's top row lit; the delays.
    const QByteArray values = "63 6 91 246 4617 255 250 250";

    QDir(dir.path()).mkpath("avr/avr");
    QDir(dir.path()).mkpath("esp32");
    QDir(dir.path()).mkpath("esp8266");
    ASSERT_TRUE(
        testsupport::writeFile(dir.filePath("avr/avr/pgmspace.h"), platformHeader("byte word")));
    ASSERT_TRUE(
        testsupport::writeFile(dir.filePath("esp32/pgmspace.h"), platformHeader("byte word")));
    // A core without a word reader of its own gets one from the source.
    ASSERT_TRUE(testsupport::writeFile(dir.filePath("esp8266/pgmspace.h"), platformHeader("byte")));
    ASSERT_TRUE(testsupport::writeFile(dir.filePath("Arduino.h"), "#include <pgmspace.h>\n"));
    struct Platform {
        const char *what;
        QStringList flags;
        QByteArray expected;
    };
    const Platform platforms[] = {
        {"a desktop", {}, values},
        {"AVR", {"-D__AVR__", "-DPLATFORM", "-I" + dir.filePath("avr")}, values + " in-progmem 8"},
        {"the ESP32 core",
         {"-DARDUINO_ARCH_ESP32", "-DPLATFORM", "-I" + dir.filePath("esp32")},
         values + " in-progmem 8"},
        {"the ESP32 core, its Arduino.h first",
         {"-DARDUINO_ARCH_ESP32", "-DPLATFORM", "-I" + dir.filePath("esp32"), "-include",
          dir.filePath("Arduino.h")},
         values + " in-progmem 8"},
        {"the ESP8266 core without pgm_read_word",
         {"-DARDUINO_ARCH_ESP8266", "-DPLATFORM", "-I" + dir.filePath("esp8266")},
         values + " in-progmem 4"},
    };
    const QString binary = dir.filePath("main");
    for (const Platform &platform : platforms) {
        for (const auto &[compiler, language, standard] :
             {std::tuple{cc, "c", "-std=c99"}, std::tuple{cxx, "c++", "-std=c++17"}}) {
            const Finished ran = compileAndRun(
                compiler,
                QStringList{standard, "-Wall", "-Wextra", "-Werror", "-I", dir.path()} +
                    platform.flags +
                    QStringList{"-x", language, "-o", binary, dir.filePath("main.c")},
                binary);
            EXPECT_EQ(ran.out, platform.expected + '\n')
                << platform.what << " as " << standard << "\n"
                << ran.err.toStdString();
        }
    }

    // A real AVR: the masks in its program memory section.
    const QString avrGcc = QStandardPaths::findExecutable("avr-gcc");
    const QString avrObjdump = QStandardPaths::findExecutable("avr-objdump");
    if (avrGcc.isEmpty() || avrObjdump.isEmpty()) {
        std::cout << "no avr-gcc: the source was not built for an AVR\n";
        return;
    }
    const QString object = dir.filePath("main.o");
    const Finished built =
        runProgram(avrGcc, {"-mmcu=atmega328p", "-Os", "-std=c99", "-Wall", "-Wextra", "-Werror",
                            "-I", dir.path(), "-c", "-o", object, dir.filePath("main.c")});
    ASSERT_EQ(built.status, 0) << built.err.toStdString();
    const Finished symbols = runProgram(avrObjdump, {"-t", object});
    for (const char *array : {"digits", "word", "walk", "walk_DELAYS_MS"}) {
        bool inProgramMemory = false;
        for (const QByteArray &line : symbols.out.split('\n'))
            inProgramMemory = inProgramMemory || (line.endsWith(QByteArray(" ") + array) &&
                                                  line.contains(".progmem.data"));
        EXPECT_TRUE(inProgramMemory) << array << "\n" << symbols.out.toStdString();
    }
}
