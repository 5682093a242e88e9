/*
 * Holds the English counterpart of each Thai user-visible text as a constant array of string
 * pairs, and turns it on first request into a hash map keyed by the Thai text. Both key and value
 * are views of string literals, so they point into static storage and stay valid for the whole
 * run; nothing is copied until lookup builds its result. Where a key holds %s or escaped quotes,
 * its value holds the same, so both forms keep one shape. The 39 in the array type must be changed
 * along with the rows; an initializer beyond that count fails to compile.
 */
#include "i18n/english.h"

#include <array>
#include <utility>

namespace tolvane {

namespace {

// Keys are the Thai texts exactly as the code writes them, leading line feeds
// and trailing blanks included; values are their English counterparts. Rows 37
// and 38 carry backslash-n pairs on purpose: AppleScript reads them as line
// breaks inside its own string literals.
constexpr std::array<std::pair<std::string_view, std::string_view>, 39> kRows{{
    {" with title \"Tolvane\" buttons {\"ตกลง\"} default button 1 with icon caution",
     " with title \"Tolvane\" buttons {\"OK\"} default button 1 with icon caution"},
    {" ไม่ได้",
     ""},
    {"Ctrl + Alt + B   อักษรเบรลล์",
     "Ctrl + Alt + B   Braille"},
    {"Ctrl + Alt + L   แปลภาษา (ต้องต่อเน็ต)",
     "Ctrl + Alt + L   Translate Thai ⇄ English (online)"},
    {"Ctrl + Alt + M   รหัสมอร์ส",
     "Ctrl + Alt + M   Morse code"},
    {"Ctrl + Alt + R   ถอดเสียง",
     "Ctrl + Alt + R   Romanize Thai / Thai reading"},
    {"Ctrl + Shift + T   สลับแป้น ไทย ⇄ อังกฤษ",
     "Ctrl + Shift + T   Fix keyboard layout: Thai ⇄ English"},
    {"Tolvane · คลุมดำข้อความแล้วกด",
     "Tolvane · select text, then press"},
    {"Tolvane · Quenmora — คลุมดำข้อความแล้วกด",
     "Tolvane · Quenmora — select text, then press"},
    {"Tolvane · Quenmora",
     "Tolvane · Quenmora"},
    {"Tolvane กำลังทำงานอยู่แล้ว\n\nต้องการปิด Tolvane ไหม?",
     "Tolvane is already running.\n\nDo you want to quit Tolvane?"},
    {"Tolvane พร้อมใช้งานแล้ว\n\nคลุมดำข้อความ แล้วกดคีย์ลัด:\n",
     "Tolvane is ready.\n\nSelect text, then press a shortcut:\n"},
    {"Tolvane หยุดทำงาน: ",
     "Tolvane stopped: "},
    {"Tolvane เริ่มทำงานไม่ได้: ",
     "Tolvane could not start: "},
    {"Tolvane ได้รับอนุญาตแล้ว พร้อมใช้งาน",
     "Tolvane has permission and is ready"},
    {"\n\nขั้นตอนเดียวที่เหลือ: เปิด System Settings › Privacy & Security › Accessibility แล้วเปิดสวิตช์ของ Tolvane",
     "\n\nOne step left: open System Settings › Privacy & Security › Accessibility and switch Tolvane on."},
    {"\n\nคีย์ลัดเหล่านี้มีแอปอื่นใช้อยู่:\n",
     "\n\nThese shortcuts are used by another app:\n"},
    {"\n\nคีย์ลัดเหล่านี้มีโปรแกรมอื่นใช้อยู่ เลยใช้ไม่ได้:",
     "\n\nThese shortcuts are used by another program and are unavailable:"},
    {"\n\nดูคีย์ลัด รีสตาร์ต หรือปิด Tolvane ได้จากไอคอน ๆ ที่แถบเมนูด้านบนของจอ",
     "\n\nSee the shortcuts, restart or quit Tolvane from the ⇄ icon in the menu bar."},
    {"\n\nดูคีย์ลัดหรือปิดโปรแกรมได้จากไอคอน Tolvane ที่มุมขวาล่างของจอ",
     "\n\nSee the shortcuts or quit from the Tolvane icon at the bottom right of the screen."},
    {"display dialog %s with title \"Tolvane · Quenmora\" buttons {\"ตกลง\"} default button 1",
     "display dialog %s with title \"Tolvane · Quenmora\" buttons {\"OK\"} default button 1"},
    {"ปิด Tolvane",
     "Quit Tolvane"},
    {"ระบบแปลใช้ครบโควตาแล้ว ลองใหม่ภายหลัง",
     "Translation quota reached. Please try again later."},
    {"รีสตาร์ต Tolvane",
     "Restart Tolvane"},
    {"อนุญาตการใช้งาน (Accessibility)…",
     "Allow access (Accessibility)…"},
    {"เชื่อมต่ออินเทอร์เน็ตไม่ได้",
     "No internet connection"},
    {"เปิด System Settings",
     "Open System Settings"},
    {"เปิดเว็บ Quenmora",
     "Open Quenmora"},
    {"แปลไม่สำเร็จ",
     "Translation failed"},
    {"โหลด ",
     "Could not load "},
    {"ใช้คีย์ลัดของ Tolvane ไม่ได้เลย เพราะมีโปรแกรมอื่นใช้อยู่",
     "None of Tolvane's shortcuts are available because other programs are using them."},
    {"ๆ",
     "⇄"},
    {"⌃⇧T  สลับแป้น ไทย ⇄ อังกฤษ",
     "⌃⇧T  Fix keyboard layout: Thai ⇄ English"},
    {"⌃⌥B  อักษรเบรลล์",
     "⌃⌥B  Braille"},
    {"⌃⌥L  แปลภาษา (ต้องต่อเน็ต)",
     "⌃⌥L  Translate Thai ⇄ English (online)"},
    {"⌃⌥M  รหัสมอร์ส",
     "⌃⌥M  Morse code"},
    {"⌃⌥R  ถอดเสียง",
     "⌃⌥R  Romanize Thai / Thai reading"},
    {"button returned of (display dialog \"Tolvane กำลังทำงานอยู่แล้ว\\n\\nต้องการปิด Tolvane ไหม?\" with title \"Tolvane\" buttons {\"ยกเลิก\", \"ปิด Tolvane\"} default button 2)",
     "button returned of (display dialog \"Tolvane is already running.\\n\\nDo you want to quit Tolvane?\" with title \"Tolvane\" buttons {\"Cancel\", \"Quit Tolvane\"} default button 2)"},
    {"button returned of (display dialog \"Tolvane ต้องได้รับอนุญาตก่อนใช้งาน (ครั้งเดียว)\\n\\nเปิด System Settings › Privacy & Security › Accessibility (บาง macOS ชื่อ Device Control and Data Access) แล้วเปิดสวิตช์ Tolvane\\n\\nเปิดสวิตช์แล้ว กด รีสตาร์ต Tolvane\" with title \"Tolvane\" buttons {\"เปิด System Settings\", \"รีสตาร์ต Tolvane\"} default button 2)",
     "button returned of (display dialog \"Tolvane needs your permission once before it can work.\\n\\nOpen System Settings › Privacy & Security › Accessibility (on some macOS versions: Device Control and Data Access) and switch Tolvane on.\\n\\nThen click Restart Tolvane.\" with title \"Tolvane\" buttons {\"Open System Settings\", \"Restart Tolvane\"} default button 2)"},
}};

}  // namespace

// The map is a function-local static, so it is built once, on the first call, and the language
// makes concurrent first calls wait for that build rather than run it twice. Hashing and
// comparison of std::string_view use the characters, not the address, so a Thai text made at run
// time finds its row whenever every byte matches, leading line feeds and trailing blanks included.
const std::unordered_map<std::string_view, std::string_view>& englishTable() {
  // The range constructor inserts the rows in order; if two rows ever shared a key, only the first
  // would be kept, because insertion never replaces an existing entry. A row whose value is empty,
  // such as the fragment that begins with a blank, makes lookup return an empty text in an English
  // build, so that fragment adds nothing there.
  static const std::unordered_map<std::string_view, std::string_view> table(kRows.begin(),
                                                                            kRows.end());
  // A reference to the one static map: callers neither own nor copy it, and it lives until static
  // destruction at exit.
  return table;
}

}  // namespace tolvane
