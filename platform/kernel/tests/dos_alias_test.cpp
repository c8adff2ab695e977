/*
 * Checks how host files with arbitrary names appear to DOS programs, under an 8.3 name or a
 * numbered alias that leads back to the same host file. The tests lay out files and links on the
 * host, then reach them through listings, dos_* calls and the machine's path translation in both
 * directions. Several give each file telling contents, so that reading it shows which host file a
 * DOS path reached.
 */
#include <gtest/gtest.h>

#include "kernel/tests/dos_test_fixture.h"

namespace platform {
namespace {

using Names = std::vector<std::string>;

class DosAliasTest : public DosTest {};

TEST_F(DosAliasTest, HostNamesShowAsUpperCaseShortNamesOrNumberedAliases) {
    // An alias drops spaces and a leading dot, keeps up to six characters and adds a number: "Long
    // File Name.txt" and "Long Filler.txt" both shorten to LONGFI and so become ~1 and ~2. The
    // extension comes from the last dot. The host file system must tell case apart, or readme.txt
    // and README.TXT would be one file.
    for (const char* name : {"readme.txt", "Long File Name.txt", "Long Filler.txt",
                             "archive.tar.gz", ".profile", "Makefile", "README.TXT"}) {
        put(name, "x");
    }
    // Valid 8.3 names first, in byte order; "readme.txt" clashes with "README.TXT" and is aliased.
    EXPECT_EQ(listing("C:\\*.*", DOS_A_HIDDEN),
              (Names{"ARCHIV~1.GZ", "LONGFI~1.TXT", "LONGFI~2.TXT", "MAKEFILE", "PROFIL~1",
                     "README.TXT", "README~1.TXT"}));
}

TEST_F(DosAliasTest, HostNamesOfDevicesGetAliases) {
    for (const char* name : {"con", "LPT1.TXT", "nul.c", "com9", "console"}) {
        // A device name is reserved with an extension too, so LPT1.TXT needs an alias, while
        // "console" only begins like one. Each file holds its own host name.
        put(name, name);
    }
    EXPECT_EQ(listing("C:\\*.*", 0),
              (Names{"COM9~1", "CONSOLE", "CON~1", "LPT1~1.TXT", "NUL~1.C"}));
    EXPECT_EQ(dos_contents("C:\\LPT1~1.TXT"), "LPT1.TXT");
}

TEST_F(DosAliasTest, AnAliasOpensTheSameHostFile) {
    put("Quarterly Report.doc", "figures");
    EXPECT_EQ(dos_contents("C:\\QUARTE~1.DOC"), "figures");
    EXPECT_EQ(dos_contents("c:\\quarte~1.doc"), "figures");
    // The two translations are inverses: the alias gives the host spelling, and the host path
    // gives the alias.
    EXPECT_EQ(machine().host_path("C:\\QUARTE~1.DOC"), host("Quarterly Report.doc"));
    EXPECT_EQ(machine().dos_path_of(host("Quarterly Report.doc")), "C:\\QUARTE~1.DOC");
}

TEST_F(DosAliasTest, AliasesStayWhenNamesThatSortEarlierAppear) {
    put("Zebra stripes.txt", "z");
    // This first listing gives the entry its place. The file added next sorts before it by name
    // but must be listed after it.
    EXPECT_EQ(listing("C:\\*.TXT", 0), Names{"ZEBRAS~1.TXT"});
    put("Zebra and more.txt", "a");
    EXPECT_EQ(listing("C:\\*.TXT", 0), (Names{"ZEBRAS~1.TXT", "ZEBRAA~1.TXT"}));
    EXPECT_EQ(dos_contents("C:\\ZEBRAS~1.TXT"), "z");
}

TEST_F(DosAliasTest, LowerCaseFoldersAreWalkedCaseInsensitively) {
    put("src/Deep Folder/file.c", "int x;");
    EXPECT_EQ(dos_contents("C:\\SRC\\DEEPFO~1\\FILE.C"), "int x;");
    // Forward slashes separate folders as well, and an alias is matched in either case.
    EXPECT_EQ(dos_contents("C:/Src/deepfo~1/File.C"), "int x;");
}

TEST_F(DosAliasTest, DotDotAtTheRootStaysInsideTheDrive) {
    // Both files have the same name, so only the contents tell whether ".." climbed out of the
    // drive.
    put_host(drive_c().parent_path() / "secret.txt", "outside");
    put("secret.txt", "inside");
    EXPECT_EQ(dos_contents("C:\\..\\..\\SECRET.TXT"), "inside");
    EXPECT_EQ(dos_contents("..\\SECRET.TXT"), "inside");
}

TEST_F(DosAliasTest, SymlinksThatLeaveTheDriveAreNotVisible) {
    put_host(drive_c().parent_path() / "outside" / "secret.txt", "outside");
    put("real/inner.txt", "inner");
    std::filesystem::create_directory_symlink(drive_c().parent_path() / "outside", host("escape"));
    std::filesystem::create_symlink(drive_c().parent_path() / "outside" / "secret.txt",
                                    host("leak.txt"));
    std::filesystem::create_directory_symlink(host("real"), host("alias"));
    std::filesystem::create_symlink(host("nowhere"), host("dangling"));

    // Of the links, none is listed: two lead outside, one leads nowhere, and "alias" is a link to
    // a folder, which still opens by path below.
    EXPECT_EQ(listing("C:\\*.*", DOS_A_SUBDIR), (Names{"REAL"}));
    int handle = -1;
    // Error 3 means that a folder on the way is not found, error 2 that the last name is not.
    EXPECT_EQ(dos_open("C:\\ESCAPE\\SECRET.TXT", DOS_O_RDONLY, &handle), 3);
    EXPECT_EQ(dos_open("C:\\LEAK.TXT", DOS_O_RDONLY, &handle), 2);
    EXPECT_EQ(dos_creat("C:\\ESCAPE\\NEW.TXT", 0, &handle), 3);
    EXPECT_EQ(dos_contents("C:\\ALIAS\\INNER.TXT"), "inner");
}

TEST_F(DosAliasTest, FolderLinksOpenByPathButNoSearchListsThem) {
    put("bin/tool", "binary");
    // Both links lead back to bin itself. A path may go round as often as it spells out, but a
    // program searching folders recursively would never finish if they were listed.
    std::filesystem::create_directory_symlink(".", host("bin/X11"));
    std::filesystem::create_directory_symlink("../bin", host("bin/again"));
    std::filesystem::create_symlink("tool", host("bin/latest"));

    // 0x37 asks for every kind of entry except the volume label.
    EXPECT_EQ(listing("C:\\BIN\\*.*", 0x37), (Names{".", "..", "LATEST", "TOOL"}));
    EXPECT_EQ(dos_contents("C:\\BIN\\X11\\X11\\AGAIN\\TOOL"), "binary");
    EXPECT_EQ(dos_contents("C:\\BIN\\LATEST"), "binary");
    EXPECT_EQ(listing("C:\\BIN\\X11\\*.*", 0x37), (Names{".", "..", "LATEST", "TOOL"}));
    unsigned attributes = 0;
    EXPECT_EQ(dos_getfileattr("C:\\BIN\\X11", &attributes), 0);
    EXPECT_EQ(attributes, DOS_A_SUBDIR);
}

TEST_F(DosAliasTest, DotNamesAreHiddenEntries) {
    put(".git/config", "");
    put(".profile", "");
    put("notes.txt", "");
    EXPECT_EQ(listing("C:\\*.*", DOS_A_SUBDIR), Names{"NOTES.TXT"});
    // The hidden bit is needed to see either dot name; .git, being a folder, needs the
    // subdirectory bit as well.
    EXPECT_EQ(listing("C:\\*.*", DOS_A_SUBDIR | DOS_A_HIDDEN),
              (Names{"GIT~1", "NOTES.TXT", "PROFIL~1"}));
    unsigned attributes = 0;
    EXPECT_EQ(dos_getfileattr("C:\\GIT~1", &attributes), 0);
    EXPECT_EQ(attributes, DOS_A_SUBDIR | DOS_A_HIDDEN);
    EXPECT_EQ(dos_getfileattr("C:\\PROFIL~1", &attributes), 0);
    EXPECT_EQ(attributes, DOS_A_HIDDEN);
}

TEST_F(DosAliasTest, InvisibleHostEntriesAreNeitherReplacedNorOverwritten) {
    put_host(drive_c().parent_path() / "outside.txt", "outside");
    put("mine.txt", "mine");
    std::filesystem::create_symlink(drive_c().parent_path() / "outside.txt", host("LINK.TXT"));
    machine();
    int handle = -1;
    // The link cannot be seen from DOS, yet its name is taken on the host. A host rename would
    // replace the link and a plain create would write through it to the outside file, so each call
    // must be refused with 5, access denied.
    EXPECT_EQ(dos_rename("C:\\MINE.TXT", "C:\\LINK.TXT"), 5);
    EXPECT_EQ(dos_creatnew("C:\\LINK.TXT", 0, &handle), 5);
    EXPECT_EQ(dos_creat("C:\\LINK.TXT", 0, &handle), 5);
    EXPECT_TRUE(std::filesystem::is_symlink(host("LINK.TXT")));
    EXPECT_EQ(contents(drive_c().parent_path() / "outside.txt"), "outside");
    EXPECT_EQ(dos_contents("C:\\MINE.TXT"), "mine");
}

TEST_F(DosAliasTest, HostPathsForFilesToComeAndNoneOutsideTheDrives) {
    put("Data Files/keep.txt", "");
    // The file need not exist: its folder is looked up by alias and the last name is kept as
    // given. A missing folder or an unknown drive gives no path.
    EXPECT_EQ(machine().host_path("C:\\DATAFI~1\\NEW.INI"), host("Data Files/NEW.INI"));
    EXPECT_EQ(machine().host_path("C:\\NODIR\\NEW.INI"), std::nullopt);
    EXPECT_EQ(machine().host_path("Q:\\NEW.INI"), std::nullopt);
    EXPECT_EQ(machine().dos_path_of(host("Data Files/new.ini")), "C:\\DATAFI~1\\NEW.INI");
    EXPECT_EQ(machine().dos_path_of(drive_c().parent_path() / "elsewhere.txt"), std::nullopt);
}

}  // namespace
}  // namespace platform
