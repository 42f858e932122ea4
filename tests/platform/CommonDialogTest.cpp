// The common dialogs driven headless: open and save with filters, default
// extension, the chosen filter index, must-exist and overwrite prompts, the
// hook's notifications and control texts, a buffer too small, the longest
// paths; folder browse
// with a preselected folder; font choice; the default printer records.
#include "platform/DialogTesting.h"

#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/CommonDialog.h"
#include "platform/FileNames.h"
#include "platform/Presenter.h"
#include "platform/Windows1252.h"

namespace {

namespace fs = std::filesystem;

// Each filter is a description and a pattern, each ended by a null, and the literal's own
// terminator supplies the closing double null. Filter indexes count from 1, so index 1 is the
// model files and index 2 the results files.
constexpr char kFilter[] = "Model files (*.mod)\0*.mod\0Results files (*.res)\0*.res\0";

// Each test gets its own folder under the temp directory, named after the test. It holds a.mod,
// B.MOD, c.res and sub/inner.mod, and TearDown deletes the whole folder again.
class CommonDialogTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // canonical resolves links and dot parts in the temp path, so the expected strings built from
    // folder_ can be compared character by character with the paths the dialogs return.
    folder_ = fs::canonical(fs::temp_directory_path()) /
              ("dialogs-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    // create_directories makes folder_ and sub in one call and does not fail when they already
    // exist.
    fs::create_directories(folder_ / "sub");
    // Each file gets one byte so that it exists. B.MOD in capitals shows that the *.mod pattern
    // matches regardless of case: the test that switches to the first filter expects it to be
    // listed.
    for (const char* name : {"a.mod", "B.MOD", "c.res", "sub/inner.mod"}) std::ofstream(folder_ / name) << "x";
  }
  void TearDown() override {
    DialogTest::TearDown();
    // remove_all also deletes everything a test added under folder_, including the deep and
    // long-named folders.
    fs::remove_all(folder_);
  }
  // Builds the common open/save record. buffer is both the name preset in the name field and the
  // place the chosen path is written; size is its capacity in bytes. The record starts on filter 2
  // (results files) with "mod" as the default extension, added with a dot when a typed name has
  // none.
  OPENFILENAME Record(char* buffer, DWORD size) {
    OPENFILENAME record{};
    record.lStructSize = sizeof record;
    record.lpstrFilter = kFilter;
    record.nFilterIndex = 2;
    record.lpstrFile = buffer;
    record.nMaxFile = size;
    // This pointer points into folderText_, so SetUpFolderText must run before Record. The string
    // must also stay unchanged while the dialog uses the record.
    record.lpstrInitialDir = folderText_.c_str();
    record.lpstrDefExt = "mod";
    record.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
    return record;
  }
  // Reads every entry of the file list lst1 in display order, with up to 255 characters each. The
  // tests expect folders in brackets first, "[..]" for the parent, and then the files.
  static std::vector<std::string> ListText(HWND dialog) {
    std::vector<std::string> items;
    int count = static_cast<int>(SendDlgItemMessage(dialog, lst1, LB_GETCOUNT, 0, 0));
    for (int index = 0; index < count; ++index) {
      char text[256] = "";
      SendDlgItemMessage(dialog, lst1, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
      items.push_back(text);
    }
    return items;
  }
  void SetUpFolderText() { folderText_ = folder_.string(); }
  fs::path folder_;
  std::string folderText_;
};

// FileHook is a plain function, so it reaches this record through the global hookRecord. events
// keeps the order in which the hook saw its messages.
struct HookRecord {
  std::vector<std::string> events;
  DWORD filterIndexAtTypeChange = 0;
  LPARAM initParameter = 0;
};
// FileHook dereferences this without a check, so a test must point it at a live HookRecord before
// any dialog that uses FileHook opens.
HookRecord* hookRecord = nullptr;

UINT_PTR FileHook(HWND hook, UINT message, WPARAM, LPARAM lParam) {
  // The test expects lParam here to be the address of the OPENFILENAME passed to GetOpenFileName.
  if (message == WM_INITDIALOG) {
    hookRecord->initParameter = lParam;
    hookRecord->events.push_back("init");
    return TRUE;
  }
  // All other messages return 0 and are left to the dialog's own handling.
  if (message != WM_NOTIFY) return 0;
  auto* notify = reinterpret_cast<OFNOTIFY*>(lParam);
  // The hook window is a child of the dialog, so its parent is the window that sends CDN
  // notifications and takes CDM messages.
  HWND dialog = GetParent(hook);
  EXPECT_EQ(notify->hdr.hwndFrom, dialog);
  switch (notify->hdr.code) {
    case CDN_INITDONE:
      hookRecord->events.push_back("initdone");
      // Renames the OK button once setup is done; the test expects "&Export" on its first look at
      // the dialog.
      SendMessage(dialog, CDM_SETCONTROLTEXT, IDOK, reinterpret_cast<LPARAM>("&Export"));
      return 1;
    case CDN_TYPECHANGE: {
      hookRecord->events.push_back("typechange");
      // When CDN_TYPECHANGE arrives, nFilterIndex already holds the new choice: switching from
      // filter 2 to the first filter records 1.
      hookRecord->filterIndexAtTypeChange = notify->lpOFN->nFilterIndex;
      // The name field follows the type, as the program's export hook does.
      char typedName[300] = "";
      // wParam gives the buffer size, so CDM_GETSPEC copies at most 299 characters of the name
      // field plus the terminator.
      SendMessage(dialog, CDM_GETSPEC, sizeof typedName, reinterpret_cast<LPARAM>(typedName));
      // Only the exact name plant.res is rewritten, so any other name the user typed survives a
      // type change.
      if (std::strcmp(typedName, "plant.res") == 0)
        SendMessage(dialog, CDM_SETCONTROLTEXT, cmb13, reinterpret_cast<LPARAM>("plant.mod"));
      return 1;
    }
    // Returning 0 accepts the name, and the dialog then closes with success.
    case CDN_FILEOK: hookRecord->events.push_back("fileok"); return 0;
    default: return 0;
  }
}

// The preset "plant.res" shows in the name field, and filter 2 lists only c.res after the folders.
// VK_UP in the type box selects filter 1, which makes the hook rename the field to plant.mod.
// Typing "a" then gets the default extension.
TEST_F(CommonDialogTest, OpenReturnsTypedNameWithDefaultExtensionAndChosenFilter) {
  SetUpFolderText();
  char buffer[260] = "plant.res";
  OPENFILENAME record = Record(buffer, sizeof buffer);
  record.Flags |= OFN_ENABLEHOOK;
  record.lpfnHook = FileHook;
  HookRecord hook;
  hookRecord = &hook;
  // The expectation is registered before GetOpenFileName, because that call does not return until
  // the dialog closes.
  platform::ExpectModal(platform::ModalKind::CommonDialog, "Open", [](HWND dialog) {
    EXPECT_EQ(ItemText(dialog, IDOK), "&Export");
    EXPECT_EQ(ItemText(dialog, edt1), "plant.res");
    EXPECT_EQ(ListText(dialog), (std::vector<std::string>{"[..]", "[sub]", "c.res"}));
    SetFocus(GetDlgItem(dialog, cmb1));
    platform::TestKeyPress(VK_UP);  // "Model files (*.mod)"
    // Lets the dialog handle the key press, so the new listing and the hook's rename are in place
    // before the checks below.
    ServeDialogs();
    EXPECT_EQ(ListText(dialog), (std::vector<std::string>{"[..]", "[sub]", "a.mod", "B.MOD"}));
    EXPECT_EQ(ItemText(dialog, edt1), "plant.mod");
    SetDlgItemText(dialog, edt1, "a");
    platform::TestKeyPress(VK_RETURN);
  });
  ASSERT_TRUE(GetOpenFileName(&record));
  std::string expected = folderText_ + "/a.mod";
  EXPECT_EQ(std::string(buffer), expected);
  // nFileOffset is the index of the name after the last slash, and nFileExtension the index just
  // after the dot. For a 20-character folder the path is 26 characters long, so the offsets are 21
  // and 23.
  EXPECT_EQ(record.nFileOffset, folderText_.size() + 1);
  EXPECT_EQ(record.nFileExtension, expected.size() - 3);
  EXPECT_EQ(record.nFilterIndex, 1u);
  EXPECT_EQ(hook.initParameter, reinterpret_cast<LPARAM>(&record));
  // init comes from WM_INITDIALOG and initdone from CDN_INITDONE before the test acts. typechange
  // comes from VK_UP and fileok from Enter.
  EXPECT_EQ(hook.events, (std::vector<std::string>{"init", "initdone", "typechange", "fileok"}));
  EXPECT_EQ(hook.filterIndexAtTypeChange, 1u);
}

// The disk's names are UTF-8: a file another program named lists in the
// program's text, and one whose name that text cannot hold lists as the
// name it is and, chosen, gives the path that opens it.
TEST_F(CommonDialogTest, NamesOnTheDiskAreUtf8) {
  SetUpFolderText();
  // The two new files sort after B.MOD, which makes them entries 4 and 5 behind "[..]", "[sub]",
  // a.mod and B.MOD. c.res is hidden by filter 1.
  for (const char* name : {"Dampfleitung \xC3\xA4.mod", "Rohr \xCE\xA9.mod"}) std::ofstream(folder_ / name) << "x";
  char buffer[260] = "";
  OPENFILENAME record = Record(buffer, sizeof buffer);
  record.nFilterIndex = 1;
  record.Flags |= OFN_FILEMUSTEXIST;
  std::vector<std::string> listed;
  platform::ExpectModal(platform::ModalKind::CommonDialog, "Open", [&listed](HWND dialog) {
    listed = ListText(dialog);
    // Selecting the last entry and sending the list's double-click notification chooses that file,
    // as a double click would.
    SendDlgItemMessage(dialog, lst1, LB_SETCURSEL, listed.size() - 1, 0);
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(lst1, LBN_DBLCLK), 0);
  });
  ASSERT_TRUE(GetOpenFileName(&record));
  ASSERT_EQ(listed.size(), 6u);
  EXPECT_EQ(listed[4], "Dampfleitung \xE4.mod");
  // The listed text is not the disk name. Turning it back through Utf8From1252 gives the disk's
  // bytes, and the returned buffer maps through ToFileSystemName to the real path.
  EXPECT_EQ(platform::Utf8From1252(listed[5]), "Rohr \xCE\xA9.mod");
  EXPECT_EQ(platform::ToFileSystemName(buffer), folderText_ + "/Rohr \xCE\xA9.mod");
}

TEST_F(CommonDialogTest, MustExistRefusesAMissingFileAndKeepsTheDialogOpen) {
  SetUpFolderText();
  char buffer[260] = "";
  OPENFILENAME record = Record(buffer, sizeof buffer);
  record.Flags |= OFN_FILEMUSTEXIST;
  HWND box = nullptr;
  platform::ExpectModal(platform::ModalKind::CommonDialog, "Open", [](HWND dialog) {
    // The default extension makes this zzz.mod. The file does not exist, so OFN_FILEMUSTEXIST
    // raises the message box expected below.
    SetDlgItemText(dialog, edt1, "zzz");
    platform::TestKeyPress(VK_RETURN);
    ServeDialogs();
    // After the box is answered, the dialog stays up with the focus back in the name field, ready
    // for a new name.
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), edt1);
    platform::TestKeyPress(VK_ESCAPE);
  });
  // Expectations are listed in the order the modals appear: the dialog first, then the box that
  // its Enter raises.
  std::string message = folderText_ + "/zzz.mod\nFile not found.\nCheck the file name and try again.";
  platform::ExpectModal(platform::ModalKind::MessageBox, message, [&box](HWND modal) {
    box = modal;
    platform::TestKeyPress(VK_RETURN);
  });
  EXPECT_FALSE(GetOpenFileName(&record));
  // A zero extended error tells a cancel by the user apart from a failure, and the empty buffer
  // stays empty.
  EXPECT_EQ(CommDlgExtendedError(), 0u);  // cancelled by the user
  EXPECT_STREQ(buffer, "");
  EXPECT_NE(box, nullptr);
}

TEST_F(CommonDialogTest, SaveAsksBeforeReplacingAndFollowsFolders) {
  SetUpFolderText();
  char buffer[260] = "";
  OPENFILENAME record = Record(buffer, sizeof buffer);
  // Filter 1 makes the model files visible, so sub lists inner.mod after the move.
  record.nFilterIndex = 1;
  record.Flags |= OFN_OVERWRITEPROMPT;
  record.lpstrTitle = "Save Data As";
  platform::ExpectModal(platform::ModalKind::CommonDialog, "Save Data As", [this](HWND dialog) {
    // With OFN_OVERWRITEPROMPT, an existing B.MOD raises the replace box. The 'N' answer expected
    // below keeps the dialog open rather than returning.
    EXPECT_EQ(ItemText(dialog, IDOK), "&Save");
    SetDlgItemText(dialog, edt1, "B.MOD");
    platform::TestKeyPress(VK_RETURN);
    ServeDialogs();  // answered No: still open
    EXPECT_TRUE(IsWindowVisible(dialog));
    SetDlgItemText(dialog, edt1, "sub");
    platform::TestKeyPress(VK_RETURN);  // a folder name opens the folder
    ServeDialogs();
    // The listing of sub has only the parent entry and inner.mod, since sub holds no folders and
    // its one file matches *.mod.
    EXPECT_EQ(ListText(dialog), (std::vector<std::string>{"[..]", "inner.mod"}));
    char path[260] = "";
    // CDM_GETFOLDERPATH reports the folder the dialog now shows. wParam is the buffer size.
    SendMessage(dialog, CDM_GETFOLDERPATH, sizeof path, reinterpret_cast<LPARAM>(path));
    EXPECT_EQ(std::string(path), folderText_ + "/sub");
    SetDlgItemText(dialog, edt1, "new");
    // "new" has no extension and does not exist, so it returns at once as new.mod inside sub, with
    // no prompt.
    platform::TestKeyPress(VK_RETURN);
  });
  platform::ExpectModal(platform::ModalKind::MessageBox,
                        folderText_ + "/B.MOD already exists.\nDo you want to replace it?",
                        [](HWND) { platform::TestKeyPress('N'); });
  ASSERT_TRUE(GetSaveFileName(&record));
  EXPECT_EQ(std::string(buffer), folderText_ + "/sub/new.mod");
  EXPECT_EQ(record.nFilterIndex, 1u);
}

// "mod." gets the default extension after its dot.
TEST_F(CommonDialogTest, ANameEndingInADotGetsTheExtensionAfterIt) {
  SetUpFolderText();
  char buffer[260] = "mod.";
  OPENFILENAME record = Record(buffer, sizeof buffer);
  // Enter accepts the preset "mod.". The default extension is appended after the existing dot
  // rather than after a second one, giving "mod.mod".
  platform::ExpectModal(platform::ModalKind::CommonDialog, "Save As", [](HWND) { platform::TestKeyPress(VK_RETURN); });
  ASSERT_TRUE(GetSaveFileName(&record));
  EXPECT_EQ(std::string(buffer), folderText_ + "/mod.mod");
}

// ".mod" typed whole names no file: refused, the dialog stays open.
TEST_F(CommonDialogTest, SaveRefusesANameThatIsOnlyTheExtension) {
  SetUpFolderText();
  char buffer[260] = "";
  OPENFILENAME record = Record(buffer, sizeof buffer);
  platform::ExpectModal(platform::ModalKind::CommonDialog, "Save As", [](HWND dialog) {
    // A name that is only a dot and the extension has nothing before the extension, so it is
    // refused with the box below instead of being saved.
    SetDlgItemText(dialog, edt1, ".mod");
    platform::TestKeyPress(VK_RETURN);
    ServeDialogs();
    EXPECT_TRUE(IsWindowVisible(dialog));
    SetDlgItemText(dialog, edt1, "line");
    platform::TestKeyPress(VK_RETURN);
  });
  platform::ExpectModal(platform::ModalKind::MessageBox,
                        folderText_ + "/.mod\nThe file name is not valid: it has no name before its extension.",
                        [](HWND) { platform::TestKeyPress(VK_RETURN); });
  ASSERT_TRUE(GetSaveFileName(&record));
  EXPECT_EQ(std::string(buffer), folderText_ + "/line.mod");
  // The refusal creates nothing on the disk.
  EXPECT_FALSE(fs::exists(folder_ / ".mod"));
}

// A character beyond U+FFFF typed into the name reaches the disk as its
// four UTF-8 bytes, and the file made by the returned name is found there.
TEST_F(CommonDialogTest, ATypedCharacterBeyondTheBasicPlaneIsFourBytesOnTheDisk) {
  SetUpFolderText();
  // kFileNameBufferSize bytes, the size the platform provides for the longest paths.
  std::vector<char> buffer(platform::kFileNameBufferSize, '\0');
  OPENFILENAME record = Record(buffer.data(), static_cast<DWORD>(buffer.size()));
  platform::ExpectModal(platform::ModalKind::CommonDialog, "Save As", [](HWND dialog) {
    SetDlgItemText(dialog, edt1, "");
    // Sends the code point above U+FFFF straight to the dialog through the presenter, since
    // TestTypeText is used here only for the plain "x".
    platform::PresenterKey(dialog, 0, true, 0, 0x1F4A7);  // U+1F4A7, a droplet
    platform::PresenterKey(dialog, 0, false, 0, 0);
    platform::TestTypeText("x");
    platform::TestKeyPress(VK_RETURN);
  });
  ASSERT_TRUE(GetSaveFileName(&record));
  const std::string disk = platform::ToFileSystemName(buffer.data());
  // The character reaches the disk as its four UTF-8 bytes, followed by x and the default
  // extension.
  EXPECT_EQ(disk, folderText_ + "/\xF0\x9F\x92\xA7x.mod");
  // OpenFile accepts the name in the program's text, and the exists check below confirms that it
  // created the disk name shown above.
  std::FILE* file = platform::OpenFile(buffer.data(), "w");
  ASSERT_NE(file, nullptr);
  std::fclose(file);
  EXPECT_TRUE(fs::exists(folder_ / "\xF0\x9F\x92\xA7x.mod"));
}

TEST_F(CommonDialogTest, APathLongerThanTheBufferIsRefusedNotCut) {
  SetUpFolderText();
  // The folder path plus "/a.mod" is far longer than 16 bytes, so the call fails with
  // FNERR_BUFFERTOOSMALL. "keep" is left intact rather than overwritten with a cut path.
  char buffer[16] = "keep";
  OPENFILENAME record = Record(buffer, sizeof buffer);
  platform::ExpectModal(platform::ModalKind::CommonDialog, "Open", [](HWND dialog) {
    SetDlgItemText(dialog, edt1, "a.mod");
    platform::TestKeyPress(VK_RETURN);
  });
  EXPECT_FALSE(GetOpenFileName(&record));
  EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
  EXPECT_STREQ(buffer, "keep");
  // The same for the name alone.
  char path[260] = "";
  // "a.mod" needs 6 bytes with its terminator but the title buffer holds 4. The call fails, and
  // neither the title nor the path buffer is written, even though the path would fit.
  char title[4] = "old";
  record = Record(path, sizeof path);
  record.lpstrFileTitle = title;
  record.nMaxFileTitle = sizeof title;
  platform::ExpectModal(platform::ModalKind::CommonDialog, "Open", [](HWND dialog) {
    SetDlgItemText(dialog, edt1, "a.mod");
    platform::TestKeyPress(VK_RETURN);
  });
  EXPECT_FALSE(GetOpenFileName(&record));
  EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
  EXPECT_STREQ(title, "old");
  EXPECT_STREQ(path, "");
}

// A buffer of kFileNameBufferSize holds the longest path the file system
// opens: two names of 85 x U+7BA1 (255 bytes on the disk each, the longest
// a name takes, 765 in the program's text) open whole; one more character
// in a name is refused with a message, and the dialog stays open; so is a
// path of short names one byte longer than the file system takes.
TEST_F(CommonDialogTest, TheLongestNamesOpenWholeAndALongerOneIsRefused) {
  SetUpFolderText();
  std::string longest;
  // 85 copies of a three-byte UTF-8 sequence make a name of 255 bytes, the most one name may take.
  for (int i = 0; i < 85; ++i) longest += "\xE7\xAE\xA1";
  const fs::path inner = folder_ / longest / longest;
  fs::create_directories(inner);
  std::ofstream(inner / "m.mod") << "x";
  const std::string typed = platform::FromFileSystemName(inner.string() + "/m.mod");
  // tooLong adds one more character to the first name, making it 258 bytes, over the limit.
  const std::string tooLong = platform::FromFileSystemName((folder_ / longest).string() + "\xE7\xAE\xA1/m.mod");
  // Short names whose path is one byte over the longest.
  std::string deep = folder_.string();
  while (deep.size() < 4076) deep += "/abcdefgh";
  // Adds "/" plus 4096 − size − 5 m's plus ".mod", making the path exactly 4096 bytes, one over
  // 4095. From 4080 bytes this adds 11 m's: 4080 + 1 + 11 + 4 = 4096. The count stays between 7
  // and 15.
  deep += "/" + std::string(4096 - deep.size() - 5, 'm') + ".mod";
  std::vector<char> buffer(platform::kFileNameBufferSize, '\0');
  OPENFILENAME record = Record(buffer.data(), static_cast<DWORD>(buffer.size()));
  record.Flags |= OFN_FILEMUSTEXIST;
  platform::ExpectModal(platform::ModalKind::CommonDialog, "Open", [&](HWND dialog) {
    SetDlgItemText(dialog, edt1, tooLong.c_str());
    platform::TestKeyPress(VK_RETURN);
    ServeDialogs();
    EXPECT_TRUE(IsWindowVisible(dialog));
    SetDlgItemText(dialog, edt1, deep.c_str());
    platform::TestKeyPress(VK_RETURN);
    ServeDialogs();
    EXPECT_TRUE(IsWindowVisible(dialog));
    SetDlgItemText(dialog, edt1, typed.c_str());
    platform::TestKeyPress(VK_RETURN);
  });
  // The two refused paths raise boxes in the order they were typed, each with the same reason
  // after the path.
  for (const std::string& refused : {tooLong, deep})
    platform::ExpectModal(platform::ModalKind::MessageBox,
                          refused + "\nThe path is too long: the file system takes at most 4095 bytes in a path and "
                                    "255 in a name (a character shown as ? is one byte).",
                          [](HWND) { platform::TestKeyPress(VK_RETURN); });
  ASSERT_TRUE(GetOpenFileName(&record));
  EXPECT_EQ(platform::ToFileSystemName(buffer.data()), inner.string() + "/m.mod");
  // The name "m.mod" is 5 characters long, so it starts 5 characters from the end of the typed
  // path in the program's text.
  EXPECT_EQ(record.nFileOffset, typed.size() - 5);
}

// On BFFM_INITIALIZED, preselects the folder whose path the test passed through info.lParam. TRUE
// in wParam marks lParam as a path string rather than an ID list.
int BrowseCallback(HWND dialog, UINT message, LPARAM, LPARAM data) {
  if (message == BFFM_INITIALIZED)
    SendMessage(dialog, BFFM_SETSELECTION, TRUE, reinterpret_cast<LPARAM>(reinterpret_cast<std::string*>(data)->c_str()));
  return 0;
}

TEST_F(CommonDialogTest, FolderBrowseStartsOnThePreselectedFolder) {
  SetUpFolderText();
  std::string start = folderText_ + "/sub";
  char name[MAX_PATH] = "";
  BROWSEINFO info{};
  info.pszDisplayName = name;
  info.lpszTitle = "Select folder for backup and save files";
  info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_USENEWUI;
  info.lpfn = BrowseCallback;
  // The callback reads start through this pointer, so start must outlive the browse calls.
  info.lParam = reinterpret_cast<LPARAM>(&start);
  platform::ExpectModal(platform::ModalKind::CommonDialog, "Browse For Folder", [&start](HWND dialog) {
    EXPECT_EQ(ItemText(dialog, 0x3744), start);
    platform::TestKeyPress(VK_RETURN);
  });
  PIDLIST_ABSOLUTE chosen = SHBrowseForFolder(&info);
  ASSERT_NE(chosen, nullptr);
  char path[MAX_PATH] = "";
  // Returns the full path of the chosen folder, while pszDisplayName receives only its last part,
  // "sub".
  EXPECT_TRUE(SHGetPathFromIDList(chosen, path));
  EXPECT_EQ(std::string(path), start);
  EXPECT_STREQ(name, "sub");
  CoTaskMemFree(chosen);
  EXPECT_FALSE(SHGetPathFromIDList(chosen, path));  // freed
  // A folder that does not exist is refused; Cancel gives null.
  platform::ExpectModal(platform::ModalKind::CommonDialog, "Browse For Folder", [this](HWND dialog) {
    SetDlgItemText(dialog, 0x3744, (folderText_ + "/missing").c_str());
    platform::TestKeyPress(VK_RETURN);
    ServeDialogs();
    platform::TestKeyPress(VK_ESCAPE);
  });
  platform::ExpectModal(platform::ModalKind::MessageBox, folderText_ + "/missing\nThe folder does not exist.",
                        [](HWND) { platform::TestKeyPress(VK_RETURN); });
  // Escape after the refusal cancels, and SHBrowseForFolder returns null.
  EXPECT_EQ(SHBrowseForFolder(&info), nullptr);
  // A folder whose path SHGetPathFromIDList cannot hand over is refused, saying why.
  const std::string deep = folderText_ + "/" + std::string(250, 'd');
  fs::create_directories(deep);
  platform::ExpectModal(platform::ModalKind::CommonDialog, "Browse For Folder", [&deep](HWND dialog) {
    SetDlgItemText(dialog, 0x3744, deep.c_str());
    platform::TestKeyPress(VK_RETURN);
    ServeDialogs();
    platform::TestKeyPress(VK_ESCAPE);
  });
  platform::ExpectModal(platform::ModalKind::MessageBox,
                        deep + "\nThe folder's path is too long: at most 259 characters are taken (a character shown "
                               "as ? counts three).",
                        [](HWND) { platform::TestKeyPress(VK_RETURN); });
  EXPECT_EQ(SHBrowseForFolder(&info), nullptr);
}

TEST_F(CommonDialogTest, FontChoiceStartsFromTheDescriptionAndReturnsTheChoice) {
  LOGFONT font{};
  // The test expects the font list to select DejaVu Sans instead of the requested Arial, while the
  // Bold style is kept.
  std::strcpy(font.lfFaceName, "Arial");
  // A negative height asks for character height in pixels: 10 points × 96 / 72 = 13.3, rounded to
  // 13.
  font.lfHeight = -13;  // 10 points at 96 pixels per inch (13.3 pixels)
  font.lfWeight = FW_BOLD;
  CHOOSEFONT record{};
  record.lStructSize = sizeof record;
  record.lpLogFont = &font;
  // CF_LIMITSIZE confines the size list to nSizeMin through nSizeMax. With one entry per point
  // from 6 to 14, that is 9 entries.
  record.Flags = CF_INITTOLOGFONTSTRUCT | CF_LIMITSIZE | CF_FORCEFONTEXIST;
  record.nSizeMin = 6;
  record.nSizeMax = 14;
  platform::ExpectModal(platform::ModalKind::CommonDialog, "Font", [](HWND dialog) {
    auto selected = [dialog](int list) {
      char text[64] = "";
      int index = static_cast<int>(SendDlgItemMessage(dialog, list, LB_GETCURSEL, 0, 0));
      SendDlgItemMessage(dialog, list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
      return std::string(text);
    };
    EXPECT_EQ(selected(0x0460), "DejaVu Sans");
    EXPECT_EQ(selected(0x0461), "Bold");
    EXPECT_EQ(selected(0x0462), "10");
    EXPECT_EQ(SendDlgItemMessage(dialog, 0x0462, LB_GETCOUNT, 0, 0), 9);  // 6 to 14
    SetFocus(GetDlgItem(dialog, 0x0462));
    // From 10, two steps down the size list select 12.
    platform::TestKeyPress(VK_DOWN);
    platform::TestKeyPress(VK_DOWN);
    ServeDialogs();
    EXPECT_EQ(selected(0x0462), "12");
    platform::TestKeyPress(VK_RETURN);
  });
  ASSERT_TRUE(ChooseFont(&record));
  EXPECT_STREQ(font.lfFaceName, "DejaVu Sans");
  // 12 points × 96 / 72 = 16 pixels, stored negative as character height. iPointSize is given in
  // tenths of a point, 120.
  EXPECT_EQ(font.lfHeight, -16);  // 12 points = 16 pixels
  EXPECT_EQ(font.lfWeight, FW_BOLD);
  EXPECT_EQ(font.lfItalic, 0);
  EXPECT_EQ(record.iPointSize, 120);
}

TEST_F(CommonDialogTest, DefaultPrinterRecords) {
  PRINTDLG print{};
  print.lStructSize = sizeof print;
  // PD_RETURNDEFAULT fills the record with the default printer without showing a dialog, so no
  // ExpectModal is needed.
  print.Flags = PD_RETURNDEFAULT;
  ASSERT_TRUE(PrintDlg(&print));
  // The block is exactly the DEVMODE's dmSize, 148 bytes, with no driver-specific data after it.
  ASSERT_EQ(GlobalSize(print.hDevMode), 148u);
  auto* mode = static_cast<DEVMODE*>(GlobalLock(print.hDevMode));
  EXPECT_STREQ(mode->dmDeviceName, "PDF");
  EXPECT_EQ(mode->dmSize, 148);
  EXPECT_EQ(mode->dmOrientation, DMORIENT_PORTRAIT);
  EXPECT_EQ(mode->dmFields & DM_ORIENTATION, DM_ORIENTATION);
  GlobalUnlock(print.hDevMode);
  auto* names = static_cast<const char*>(GlobalLock(print.hDevNames));
  // DEVNAMES starts the block, and its offsets count in characters from the block's start to each
  // name.
  const auto* header = reinterpret_cast<const DEVNAMES*>(names);
  EXPECT_STREQ(names + header->wDeviceOffset, "PDF");
  EXPECT_EQ(header->wDefault, DN_DEFAULTPRN);
  GlobalUnlock(print.hDevNames);
  // A second call frees the blocks it is handed and gives new ones.
  HGLOBAL old = print.hDevMode;
  ASSERT_TRUE(PrintDlg(&print));
  // A failed GlobalLock on the old handle shows that the second call freed it. The caller owns and
  // frees the new blocks.
  EXPECT_EQ(GlobalLock(old), nullptr);
  GlobalFree(print.hDevMode);
  GlobalFree(print.hDevNames);
  PAGESETUPDLG page{};
  page.lStructSize = sizeof page;
  // The margins are given in thousandths of an inch. PSD_MARGINS makes the call keep the margins
  // passed in.
  page.Flags = PSD_RETURNDEFAULT | PSD_MARGINS | PSD_INTHOUSANDTHSOFINCHES;
  page.rtMargin = RECT{750, 500, 500, 500};
  ASSERT_TRUE(PageSetupDlg(&page));
  // 8500 × 11000 thousandths is 8.5 × 11 inches.
  EXPECT_EQ(page.ptPaperSize.x, 8500);
  EXPECT_EQ(page.ptPaperSize.y, 11000);
  EXPECT_EQ(page.rtMargin.left, 750);  // kept
  GlobalFree(page.hDevMode);
  GlobalFree(page.hDevNames);
  OPENFILENAME wrong{};
  // A zero lStructSize is rejected before any dialog opens, and CommDlgExtendedError reports
  // CDERR_STRUCTSIZE.
  EXPECT_FALSE(GetOpenFileName(&wrong));
  EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
}

}  // namespace
