// The installed kind of run: the real quillet-mask, with no display and no Qt platform set, its
// exit statuses, standard input, messages, the Qt module, and C output that a compiler accepts.
#include "app/classpreferences.h"
#include "store/preferencesschema.h"
#include "tests/support/preferencesfile.h"
#include "tests/support/gifwriter.h"
#include "tests/cli/maskprocess.h"
#include "tests/support/testsupport.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iostream>
#include <tuple>

using namespace masktest;

namespace {

// The message that --lenient gives for a matrix with the wrong count of values; it differs from
// the strict message in the table below.
const QByteArray kMatrixError =
    "quillet-mask: ERROR - expecting an array of 8 values (separated by commas)\n";

} // namespace

TEST(Process, ExitStatusesAndMessages)
{
    // One run of the program: its arguments, its expected exit status, and the exact standard
    // output and standard error.
    struct Case {
        QStringList arguments;
        int status;
        QByteArray out, err;
    };
    // In this table, status 0 is success, and 1 is a value that cannot be converted or shown.
    // Status 2 is a usage error, and each of those cases adds a second line pointing at --help.
    const Case cases[] = {
        {{"convert", "seg7", "0x3F"}, 0, "0x3F\n", ""},
        {{"convert", "d2", "-f", "bin", "0x4001"}, 0, "0b0100000000000001\n", ""},
        {{"text", "seg7", "--active-low", "3.14"}, 0, "0x30, 0xF9, 0x99\n", ""},
        {{"convert", "matrix", "0"},
         1,
         "",
         "quillet-mask: the matrix takes 8 values separated by commas, not 1: '0'\n"},
        {{"convert", "matrix", "--lenient", "0"}, 1, "", kMatrixError},
        // A typo in a build script fails loudly, and only with --lenient reads as the editor's.
        {{"convert", "seg7", "garbage"},
         1,
         "",
         "quillet-mask: 'garbage' is not a number: a mask is hex (0x3F or h3F), binary (0b111111 "
         "or b111111) or decimal (63)\n"},
        {{"convert", "seg7", "--lenient", "garbage"}, 0, "0x00\n", ""},
        {{"show", "seg7", "0x1FF"},
         1,
         "",
         "quillet-mask: '0x1FF' is out of range: seg7 takes one number from 0 to 255\n"},
        {{"convert", "seg7", "--wiring", "max7219", "0x3F"}, 0, "0x7E\n", ""},
        {{"text", "seg7", "--segments", "dp,a,b,c,d,e,f,g", "-f", "dec", "0-"}, 0, "126, 1\n", ""},
        {{"convert", "seg14", "--wiring", "max7219", "1"},
         2,
         "",
         "quillet-mask: max7219 drives seg7 and matrix, not seg14\n"
         "quillet-mask: try 'quillet-mask --help' for more\n"},
        {{"convert", "seg7", "--segments", "a,b", "1"},
         2,
         "",
         "quillet-mask: --segments: missing c, d, e, f, g and dp (seg7 takes each of a b c d e f "
         "g dp once)\n"
         "quillet-mask: try 'quillet-mask --help' for more\n"},
        {{"text", "seg7", "A~"}, 1, "", "quillet-mask: no seg7 glyph for \"~\" at position 2\n"},
        {{"convert", "seg9", "1"},
         2,
         "",
         "quillet-mask: unknown display 'seg9' (seg7, seg14 or matrix; d1, d2 or mt)\n"
         "quillet-mask: try 'quillet-mask --help' for more\n"},
        {{},
         2,
         "",
         "quillet-mask: missing command (convert, show, text, image or stored)\n"
         "quillet-mask: try 'quillet-mask --help' for more\n"},
    };
    // All three results are checked for every case, and the joined arguments label any failure.
    for (const Case &c : cases) {
        const Finished result = run(c.arguments);
        EXPECT_EQ(result.status, c.status) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(result.out, c.out) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(result.err, c.err) << c.arguments.join(' ').toStdString();
    }
    // Only the start of the help text and the two exit statuses are pinned, so the help wording
    // can change freely.
    const Finished help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.startsWith("Usage: quillet-mask COMMAND"));
    EXPECT_EQ(run({"--version"}).status, 0);
}

TEST(Process, MasksComeFromStandardInputWithoutAnOperandOrWithADash)
{
    // The eight values are split over two lines of input but printed on one line, so a line break
    // counts as a separator.
    const QByteArray matrix = "0x00, 0x18, 0x24, 0x42,\n0x7E, 0x42, 0x42, 0x00\n";
    const QByteArray expected = "0x00, 0x18, 0x24, 0x42, 0x7E, 0x42, 0x42, 0x00\n";
    // No operand and a lone "-" must both read standard input.
    EXPECT_EQ(run({"convert", "matrix"}, matrix).out, expected);
    EXPECT_EQ(run({"convert", "matrix", "-"}, matrix).out, expected);
    EXPECT_EQ(run({"convert", "seg7", "-f", "dec"}, "0b111\n").out, "7\n");

    // A mebibyte of a pasted C source: blanks and line breaks between the values.
    QByteArray large = "0x81,";
    // Adds four blanks and tabs while the size modulo 80 is below 60, and otherwise a CRLF. The
    // result passes one mebibyte and holds only whitespace after the first value.
    while (large.size() < (1 << 20))
        large += large.size() % 80 < 60 ? "  \t " : "\r\n";
    // The last seven values bring the count to eight, so the only value before the padding is the
    // first one.
    large += "0,0,0,0,0,0,0x7E";
    const Finished big = run({"convert", "matrix"}, large);
    EXPECT_EQ(big.status, 0);
    EXPECT_EQ(big.out, "0x81, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x7E\n");

    // Three values are refused with status 1, and the message gives the count and the text as
    // read.
    const Finished rejected = run({"convert", "matrix"}, "1,2,3\n");
    EXPECT_EQ(rejected.status, 1);
    EXPECT_EQ(rejected.out, "");
    EXPECT_EQ(rejected.err,
              "quillet-mask: the matrix takes 8 values separated by commas, not 3: '1,2,3'\n");
    // A value that starts like hex but has a stray digit is refused rather than read in part.
    const Finished typo = run({"convert", "seg7"}, "0x3G\n");
    EXPECT_EQ(typo.status, 1);
    EXPECT_EQ(typo.out, "");
    EXPECT_EQ(typo.err, "quillet-mask: '0x3G' is not wholly a number\n");
}

TEST(Process, ShowDrawsInUnicodeOnlyForAUtf8Locale)
{
    // The first run expects the Unicode drawing under the environment that plainEnvironment gives.
    // Setting LC_ALL to C then must switch the same command to the ASCII drawing.
    QProcessEnvironment env = plainEnvironment(QDir::tempPath());
    const Finished unicode =
        runProgram(QUILLET_MASK_BINARY, {"show", "seg7", "--active-low", "0xC0"}, {}, env);
    EXPECT_EQ(unicode.status, 0);
    EXPECT_TRUE(unicode.out.startsWith(" \xE2\x94\x81")) << unicode.out.toStdString(); // heavy bar
    env.insert("LC_ALL", "C");
    const Finished ascii =
        runProgram(QUILLET_MASK_BINARY, {"show", "seg7", "--active-low", "0xC0"}, {}, env);
    // In the ASCII drawing, lit segments are dashes and bars, and the middle segment and the point
    // still appear, as dots.
    EXPECT_EQ(ascii.out, " -----\n|     |\n|     |\n .....\n|     |\n|     |\n -----  .\n");
}

TEST(Process, PicturesAreCutIntoModulesThroughTheQtModule)
{
    QTemporaryDir dir;
    // 32 x 16: two rows of four modules; module (m, n) lights its dot (m, n).
    QImage image(32, 16, QImage::Format_ARGB32);
    image.fill(Qt::black);
    for (int n = 0; n < 2; ++n)
        for (int m = 0; m < 4; ++m)
            image.setPixelColor(m * 8 + m, n * 8 + n, Qt::white);
    const QString file = dir.filePath("sign.png");
    ASSERT_TRUE(image.save(file));
    const QByteArray leftFirst = "0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00\n"
                                 "0x40, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00\n"
                                 "0x20, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00\n"
                                 "0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00\n"
                                 "0x00, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00\n"
                                 "0x00, 0x40, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00\n"
                                 "0x00, 0x20, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00\n"
                                 "0x00, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00\n";
    const Finished rows = run({"image", file});
    EXPECT_EQ(rows.status, 0) << rows.err.toStdString();
    EXPECT_EQ(rows.out, leftFirst);
    // The split leaves an empty last entry. The right-first order reverses the modules within each
    // row of modules (3, 2, 1, 0, then 7, 6, 5, 4) but keeps the rows in order.
    QList<QByteArray> lines = leftFirst.split('\n');
    const QByteArray rightFirst = lines[3] + '\n' + lines[2] + '\n' + lines[1] + '\n' + lines[0] +
                                  '\n' + lines[7] + '\n' + lines[6] + '\n' + lines[5] + '\n' +
                                  lines[4] + '\n';
    EXPECT_EQ(run({"image", "--chain", "right-first", file}).out, rightFirst);

    // A square picture averaged down to one module, from standard input.
    QImage square(16, 16, QImage::Format_ARGB32);
    square.fill(Qt::black);
    // With --scale, the 16 x 16 picture becomes 8 x 8 dots of 2 x 2 pixels, so white pixel rows 0
    // and 1 light dot row 0. --invert then gives 0 for that row and 255 for the seven dark rows.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 16; ++x)
            square.setPixelColor(x, y, Qt::white); // the top row of dots
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(square.save(&buffer, "PNG"));
    EXPECT_EQ(run({"image", "-", "--scale", "--invert", "-f", "dec"}, png).out,
              "0, 255, 255, 255, 255, 255, 255, 255\n");

    const QString odd = dir.filePath("odd.png");
    // Ten pixels is not a multiple of 8, so the cut into modules is refused with both sides named.
    ASSERT_TRUE(QImage(10, 8, QImage::Format_RGB32).save(odd));
    const Finished wrong = run({"image", odd});
    EXPECT_EQ(wrong.status, 1);
    EXPECT_EQ(wrong.out, "");
    EXPECT_EQ(wrong.err, "quillet-mask: " + odd.toUtf8() +
                             " is 10 x 8 pixels; both sides must be multiples of 8 to cut it into "
                             "8x8 modules\n");
    // A library's own complaint carries the program's prefix too.
    QByteArray damaged;
    QBuffer damagedBuffer(&damaged);
    damagedBuffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(QImage(8, 8, QImage::Format_RGB32).save(&damagedBuffer, "PNG"));
    damaged[29] = char(damaged[29] ^ 0xFF); // the header's checksum
    const Finished crc = run({"image", "-"}, damaged);
    EXPECT_EQ(crc.status, 1);
    EXPECT_TRUE(crc.err.contains("libpng")) << crc.err.toStdString();
    // Every non-empty line of standard error must carry the prefix, including lines written by
    // libpng itself.
    for (const QByteArray &line : crc.err.split('\n'))
        EXPECT_TRUE(line.isEmpty() || line.startsWith("quillet-mask: ")) << line.toStdString();
    const Finished missing = run({"image", dir.filePath("absent.png")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_TRUE(missing.err.startsWith("quillet-mask: cannot read ")) << missing.err.toStdString();
}

TEST(Process, AnAnimationsFramesAndSeveralFilesAreFrames)
{
    using namespace testsupport;
    QTemporaryDir dir;
    // Two frames of 16 x 8: a dot walks from the first module to the second.
    const std::string walk = gifOf(16, 8,
                                   {GifFrame::filled(0, 0, 16, 8, kGifBlack).set(0, 0, kGifWhite),
                                    GifFrame::filled(0, 0, 16, 8, kGifBlack).set(8, 0, kGifWhite)});
    const QString gif = dir.filePath("walk.gif");
    ASSERT_TRUE(testsupport::writeFile(gif, QByteArray::fromStdString(walk)));
    const QByteArray frames = "128, 0, 0, 0, 0, 0, 0, 0\n"
                              "0, 0, 0, 0, 0, 0, 0, 0\n"
                              "\n"
                              "0, 0, 0, 0, 0, 0, 0, 0\n"
                              "128, 0, 0, 0, 0, 0, 0, 0\n";
    const Finished animation = run({"image", "-f", "dec", gif});
    EXPECT_EQ(animation.status, 0) << animation.err.toStdString();
    EXPECT_EQ(animation.out, frames);

    // The same frames from two files, the second through standard input.
    QImage first(16, 8, QImage::Format_RGB32), second(16, 8, QImage::Format_RGB32);
    first.fill(Qt::black);
    second.fill(Qt::black);
    first.setPixelColor(0, 0, Qt::white);
    second.setPixelColor(8, 0, Qt::white);
    const QString firstFile = dir.filePath("1.png");
    ASSERT_TRUE(first.save(firstFile));
    QByteArray secondPng;
    QBuffer buffer(&secondPng);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(second.save(&buffer, "PNG"));
    // A file and standard input, in that order, must give the same two frames as the animation.
    EXPECT_EQ(run({"image", "-f", "dec", firstFile, "-"}, secondPng).out, frames);

    // Frames of different sizes.
    const QString small = dir.filePath("small.png");
    ASSERT_TRUE(QImage(8, 8, QImage::Format_RGB32).save(small));
    // The first file is valid, yet standard output stays empty, so nothing is printed until every
    // frame has been read. The message names the later file and both sizes.
    const Finished mixed = run({"image", firstFile, small});
    EXPECT_EQ(mixed.status, 1);
    EXPECT_EQ(mixed.out, "");
    EXPECT_EQ(mixed.err, "quillet-mask: " + small.toUtf8() +
                             " is 8 x 8 pixels, but the frames before it are 16 x 8 pixels: every "
                             "frame must be the same size\n");

    // A truncated animation fails with what is wrong, and prints nothing.
    const Finished cut = run({"image", "-"}, QByteArray::fromStdString(walk.substr(0, 60)));
    EXPECT_EQ(cut.status, 1);
    EXPECT_EQ(cut.out, "");
    EXPECT_EQ(cut.err, "quillet-mask: cannot read standard input: the GIF is truncated: it ends "
                       "inside its frame 1\n");
}

// A bar that moves across two modules, drawn on a transparent background, made a GIF by
// ImageMagick, then optimised by it (each frame only the bar, restored after it is shown): both
// give the bar, as a browser shows both.
TEST(Process, AnOptimisedGifGivesTheFramesOfThePlainOne)
{
    const QString convert = QStandardPaths::findExecutable("convert");
    if (convert.isEmpty())
        GTEST_SKIP() << "no ImageMagick convert here";
    QTemporaryDir dir;
    // Eight frames of a 2-pixel-wide bar on pixel rows 2 to 5, starting at x = 2 * step. The plain
    // GIF clears each frame to the background after it is shown, and the optimised one is derived
    // from it with -layers Optimize.
    QStringList arguments{"-delay", "10", "-dispose", "background"};
    for (int step = 0; step < 8; ++step) {
        QImage frame(16, 8, QImage::Format_ARGB32);
        frame.fill(Qt::transparent);
        for (int y = 2; y < 6; ++y)
            for (int x = 2 * step; x < 2 * step + 2; ++x)
                frame.setPixelColor(x, y, Qt::white);
        const QString file = dir.filePath(QString("bar%1.png").arg(step));
        ASSERT_TRUE(frame.save(file));
        arguments << file;
    }
    const QString plain = dir.filePath("plain.gif"), optimised = dir.filePath("optimised.gif");
    ASSERT_EQ(runProgram(convert, arguments << plain).status, 0);
    ASSERT_EQ(runProgram(convert, {plain, "-layers", "Optimize", optimised}).status, 0);

    QByteArray expected;
    for (int step = 0; step < 8; ++step) {
        // For steps 0 to 3 the bar is in module 0, and for steps 4 to 7 in module 1, at columns 2
        // * (step % 4). Step 5, for example, covers x = 10 and 11, which are columns 2 and 3 of
        // module 1, so 0xC0 >> 4 = 48.
        const QByteArray bar = QByteArray::number(0xC0 >> (2 * (step % 4)));
        const QByteArray row = "0, 0, " + bar + ", " + bar + ", " + bar + ", " + bar + ", 0, 0\n";
        const QByteArray dark = "0, 0, 0, 0, 0, 0, 0, 0\n";
        // Each frame is the module with the bar on its dot rows 2 to 5 plus a dark module, in
        // chain order, with an empty line before every frame after the first.
        expected += (step > 0 ? "\n" : "") + (step < 4 ? row + dark : dark + row);
    }
    for (const QString &gif : {plain, optimised}) {
        const Finished read = run({"image", "-f", "dec", gif});
        EXPECT_EQ(read.status, 0) << read.err.toStdString();
        EXPECT_EQ(read.out, expected) << gif.toStdString();
    }
}

// Pictures beyond the limits are refused by the size their headers give, before their pixels
// are decoded (Qt's own refusal would read otherwise), or at the frame that passes the limit.
TEST(Process, PicturesBeyondTheLimitsAreRefusedBeforeTheirPixels)
{
    using namespace testsupport;
    QTemporaryDir dir;
    // A single side of 100000 pixels passes the limit of 16384 named in the message, even though
    // the picture has only 100000 pixels in all.
    QImage wide(100000, 1, QImage::Format_Grayscale8);
    wide.fill(255);
    const QString widePng = dir.filePath("wide.png");
    ASSERT_TRUE(wide.save(widePng));

    // 10001 frames is one more than the frame limit, so the refusal comes at the frame that
    // crosses it.
    const std::vector<GifFrame> many(10001, GifFrame::filled(0, 0, 8, 8, kGifWhite));
    const std::string manyFrames = gifOf(8, 8, many);
    const QString manyGif = dir.filePath("many.gif");
    ASSERT_TRUE(testsupport::writeFile(manyGif, QByteArray::fromStdString(manyFrames)));

    // A screen of 16384 x 16384 would take a gigabyte as pixels; its one frame is 8 x 8.
    const std::string hugeScreen = gifOf(16384, 16384, {GifFrame::filled(0, 0, 8, 8, kGifWhite)});
    const QString hugeGif = dir.filePath("huge.gif");
    ASSERT_TRUE(testsupport::writeFile(hugeGif, QByteArray::fromStdString(hugeScreen)));

    const struct {
        QString file;
        QByteArray err;
    } cases[] = {
        {widePng, " is 100000 x 1 pixels; a side may be at most 16384 pixels\n"},
        {manyGif, " brings the frames beyond the limit of 10000\n"},
        {hugeGif, " is 16384 x 16384 pixels; a frame may hold at most 16777216 pixels\n"},
    };
    // Each message is the prefix, the file name, then the reason, with status 1 and nothing on
    // standard output.
    for (const auto &c : cases) {
        const Finished refused = run({"image", c.file});
        EXPECT_EQ(refused.status, 1) << c.file.toStdString();
        EXPECT_EQ(refused.out, "");
        EXPECT_EQ(refused.err, "quillet-mask: " + c.file.toUtf8() + c.err);
    }
}

TEST(Process, StoredReadsTheEditorsFileAndLeavesIt)
{
    testsupport::TempDataHome home;
    const QProcessEnvironment env = plainEnvironment(home.path());
    // With no preferences file the run fails with status 1, and the editor's folder must not be
    // created by the attempt.
    const Finished none = runProgram(QUILLET_MASK_BINARY, {"stored"}, {}, env);
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.err,
              "quillet-mask: no preferences file at " + home.preferencesFile().toUtf8() + "\n");
    EXPECT_FALSE(QFileInfo::exists(home.path() + "/Tovarin"));

    {
        // The block ends the editor object before the file is read, as the checks below need the
        // stored values in the file.
        classPreferences editor("Tovarin", "Quillet");
        editor.setStringValue(preferencesschema::kD1, "129");
        editor.setStringValue(preferencesschema::kD2, "16385");
        editor.setStringValue(preferencesschema::kMatrix, "128, 0, 0, 0, 0, 0, 0, 1");
    }
    // The bytes before and after the run are compared, so the stored command must only read the
    // file.
    const QByteArray before = preferencesfile::bytes(home.preferencesFile());
    const Finished stored = runProgram(QUILLET_MASK_BINARY, {"stored", "-f", "bin"}, {}, env);
    EXPECT_EQ(stored.status, 0) << stored.err.toStdString();
    // The stored 129 is 0b10000001 for seg7, and 16385 is 0x4001 for seg14, matching the convert
    // case with d2 in the table above.
    EXPECT_EQ(stored.out, "seg7: 0b10000001\nseg14: 0b0100000000000001\n"
                          "matrix: 0b10000000, 0b00000000, 0b00000000, 0b00000000, 0b00000000, "
                          "0b00000000, 0b00000000, 0b00000001\n");
    EXPECT_EQ(preferencesfile::bytes(home.preferencesFile()), before);
    // Only the preferences file itself may remain in the folder after the read.
    EXPECT_EQ(QDir(home.path() + "/Tovarin").entryList(QDir::Files),
              QStringList{"Quillet.preferences"}); // no journal left behind
}

// A copy of the program without its module still converts; the two Qt commands say what is
// missing.
TEST(Process, WithoutItsModuleOnlyImageAndStoredFail)
{
    QTemporaryDir dir;
    const QString alone = dir.filePath("bin/quillet-mask");
    ASSERT_TRUE(QDir().mkpath(dir.filePath("bin")));
    // The copy sits alone in a bin folder, so conversion must work without the module. Only the
    // stored command's failure is checked here.
    ASSERT_TRUE(QFile::copy(QUILLET_MASK_BINARY, alone));
    EXPECT_EQ(runProgram(alone, {"convert", "seg7", "6"}).out, "0x06\n");
    const Finished stored = runProgram(alone, {"stored"});
    EXPECT_EQ(stored.status, 1);
    EXPECT_TRUE(stored.err.startsWith("quillet-mask: cannot load the Qt module: "))
        << stored.err.toStdString();
}

TEST(Process, AFullDiskIsAFailureNotASilentLoss)
{
    if (!QFileInfo::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full here";
    // With /dev/full passed to runProgram, the output line cannot be written. The run must report
    // that with status 1 rather than exit 0.
    const Finished result = runProgram(QUILLET_MASK_BINARY, {"convert", "seg7", "0x3F"}, {},
                                       plainEnvironment(QDir::tempPath()), "/dev/full");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "quillet-mask: cannot write the output: No space left on device\n");
}
