// Thai romanization: letter rules, silencing, lexicon and segmentation, read
// through the "romanize" mode as the shell calls it.
#include <gtest/gtest.h>

#include "run_mode.h"

namespace tolvane {
namespace {

using test::Case;

// Goes through the shared engine, so a script error in any row fails that row rather than
// returning an empty reading.
std::string romanize(std::string_view text) { return test::runMode("romanize", text); }

// Names each instance by its index; with PrintTo, a failure shows the row's why instead of raw
// Thai bytes.
auto caseName = [](const auto& info) { return std::to_string(info.index); };

// U+0E3A, the marker that stands for letters silenced by the thanthakhat.
#define SILENT "\u0E3A"

// A text, the same text with its silenced letters already replaced by the
// marker, and the reading of both.
struct Silencing {
  // The raw text, as a user types it, with the thanthakhat.
  std::string text;
  // The text after the silenced letters have been replaced by U+0E3A; it must read the same as
  // text.
  std::string normalised;
  // The reading expected for both forms.
  std::string want;
  const char* why;
};

// Found by argument-dependent lookup in this namespace, so googletest prints a failing row by its
// why.
void PrintTo(const Silencing& c, std::ostream* os) { *os << c.why; }

class Thanthakhat : public testing::TestWithParam<Silencing> {};

// Both forms must give the same reading, which shows that silencing turns the text into the marker
// form before it is read.
TEST_P(Thanthakhat, SilencesAsTheMarker) {
  const Silencing& c = GetParam();
  // For example, จันทร์ silences ทร์ after the final น, reads as จัน plus the marker, and gives
  // "chan".
  EXPECT_EQ(romanize(c.text), c.want);
  // The normalised form already holds the marker, so this call checks that the marker alone reads
  // as nothing.
  EXPECT_EQ(romanize(c.normalised), c.want);
}

// The ศุกร์ and ทร์ rows silence only ร: with a vowel or nothing before the pair, the consonant
// before ร is read. The คอร์ด row keeps อ as a vowel and silences ร.
INSTANTIATE_TEST_SUITE_P(
    Cases, Thanthakhat,
    testing::Values(
        Silencing{"จันทร์", "จัน" SILENT, "chan", "a silent pair before ร์ after a final"},
        Silencing{"สุราษฎร์", "สุราษ" SILENT, "surat", "ษฎร์ keeps ษ as the final"},
        Silencing{"ศักดิ์", "ศัก" SILENT, "sak", "a consonant with sara i"},
        Silencing{"พุทธิ์", "พุท" SILENT, "phut", "a consonant with sara i after a final"},
        Silencing{"ศุกร์", "ศุก" SILENT, "suk", "a vowel before the pair: ร alone is silenced"},
        Silencing{"ทร์", "ท" SILENT, "tha", "nothing before the pair: ร alone is silenced"},
        Silencing{"คอร์ด", "คอ" SILENT "ด", "khoda", "อ is never the silent second letter"},
        Silencing{"ฟ้า" SILENT, "ฟ้า", "fa", "a marker in the input reads as nothing"}),
    caseName);

// Every table below: a text and its reading.
class Romanizes : public testing::TestWithParam<Case> {};

// This one test is instantiated under the StrayThanthakhat, Syllables, Lexicon, Segmenting and
// Prose prefixes, so the prefix in a failing name shows which table the row belongs to.
TEST_P(Romanizes, Reads) { EXPECT_EQ(romanize(GetParam().text), GetParam().want); }

// Where the thanthakhat cannot silence anything it stays, and the romanizer
// drops it as a character without a reading.
INSTANTIATE_TEST_SUITE_P(
    StrayThanthakhat, Romanizes,
    testing::Values(Case{"ก่์", "ka", "after a tone mark"},
                    Case{"กั์", "ka", "after a vowel other than i and u"},
                    Case{"์ดี", "di", "with no consonant before it"}),
    caseName);

// Words whose reading hangs on one syllable rule; none of them is in the
// lexicon.
INSTANTIATE_TEST_SUITE_P(
    Syllables, Romanizes,
    testing::Values(
        Case{"กัน", "kan", "a final after mai han-akat"},
        Case{"กัห", "ha", "ห cannot close กั: its letters are dropped"},
        Case{"กร", "kon", "a cluster needs a following letter; unwritten o with final"},
        Case{"หมา", "ma", "silent ห before a sonorant"},
        Case{"หนังสือ", "nangsue", "silent ห, then ือ without a final"},
        Case{"อยู่", "yu", "silent อ before ย"},
        Case{"ใคร", "khrai", "a cluster after a leading vowel at the end of a word"},
        Case{"แขม่ว", "khamaeo", "split-off unwritten a before แ-ว"},
        Case{"เปลี่ยน", "plian", "cluster with เ-ีย and a final"},
        Case{"เขียว", "khiao", "ว as the final joins the vowel"},
        Case{"เรือ", "ruea", "เ-ือ"},
        Case{"เมือง", "mueang", "เ-ือ with a final"},
        Case{"เงิน", "ngoen", "เ-ิ"},
        Case{"เลอะ", "loe", "เ-อะ"},
        Case{"เคย", "khoei", "เ-ย"},
        Case{"เกาะ", "ko", "เ-าะ"},
        Case{"เร็ว", "reo", "เ-็ว"},
        Case{"แข็ง", "khaeng", "แ-็ with a final"},
        Case{"โต๊ะ", "to", "โ-ะ"},
        Case{"ใหญ่", "yai", "ใ with silent ห"},
        Case{"ไหม", "mai", "ไ with silent ห"},
        Case{"ลอย", "loi", "อ as the vowel, ย as the final"},
        Case{"สวย", "suai", "ว standing for ua"},
        Case{"ตัว", "tua", "ัว"},
        Case{"นวล", "nuan", "ว as ua with a final"},
        Case{"ชัย", "chai", "ัย"},
        Case{"น้ำ", "nam", "sara am"},
        Case{"ฤดู", "ruedu", "ฤ read alone"},
        Case{"พฤษภา", "phruetsapha", "ฤ after พ, ษ read again"},
        Case{"ทฤษฎี", "thritsadi", "ฤ after ท read ri"},
        Case{"บริการ", "borikan", "Pali-style ร at the start of a word"},
        Case{"ธุรกิจ", "thurakit", "ุร before a consonant"},
        Case{"วิทยุ", "witthayu", "a final read again before ย"},
        Case{"ปรัชญา", "pratchaya", "a final read again before ญ"},
        Case{"ราษฎร", "ratsadon", "an Indic final read again"},
        Case{"สูตร", "sut", "a silent ร closing the word"},
        Case{"บุคคล", "bukkhon", "a doubled letter"},
        Case{"มาที่", "mathi", "a toned letter is never a final"},
        Case{"ก่อน", "kon", "อ as the vowel under a tone mark"},
        Case{"ถนน", "thanon", "unwritten a, then unwritten o"},
        Case{"กาล", "kan", "ล as a final"},
        Case{"พรรค", "phak", "รร read as a with the following final"},
        Case{"กรรไกร", "kankrai", "รร read an before a vowel"},
        Case{"บรรจง", "banchong", "รร read an before a syllable of its own"},
        Case{"ตลาด", "talat", "ตล is not a cluster"},
        Case{"ผู้หญิง", "phuying", "ญ as an onset after silent ห"},
        Case{"ฤ", "rue", "a vowel letter read alone"},
        Case{"ฦ", "", "a letter that no reading starts at is dropped"}),
    caseName);

// Lexicon keys are matched with tone marks removed, after silencing.
INSTANTIATE_TEST_SUITE_P(
    Lexicon, Romanizes,
    testing::Values(
        Case{"สร้าง", "sang", "silent ร; the key has no tone mark"},
        Case{"สราง", "sang", "the same letters without the tone mark"},
        Case{"สร๊าง", "sang", "with another tone mark"},
        Case{"จริง", "ching", "จร read ch"},
        Case{"ทราย", "sai", "ทร read s"},
        Case{"ศาสตร์", "sat", "a key ending in the silent marker"},
        Case{"นักวิทยาศาสตร์", "nakwitthayasat", "a long compound"},
        Case{"จักร", "chak", "the main form at the end of a word"},
        Case{"จักรยาน", "chakkrayan", "the linking form before a consonant"},
        Case{"โทรทัศน์", "thorathat", "the linking form, a syllable, a silent marker"},
        Case{"โทรออก", "thook", "อ follows, so the main form"},
        Case{"โทร", "tho", "the main form at the end of the word"},
        Case{"โทร-ทัศน์", "thothat", "the separator ends the word"},
        Case{"ภูมิ", "phum", "an entry alone"},
        Case{"ภูมิภาค", "phumiphak", "ภูมิ links before a consonant"},
        Case{"ภูมิใจ", "phumchai", "a longer entry beats the linking form"},
        Case{"รัฐบาล", "ratthaban", "a linking form at the front of a compound"},
        Case{"บรมครู", "borommakhru", "a second entry for a key adds its linking form"},
        Case{"ธรรมเนียม", "thamniam", "the main form before a leading vowel"},
        Case{"ราชา", "racha", "a hit that would strand a vowel sign loses"},
        Case{"แหงน", "ngaen", "a hit that leaves a dear remainder loses"},
        Case{"แห่ง", "haeng", "the same letters as a key of their own"},
        Case{"กรุงเทพมหานคร", "krungthepmahanakhon", "two entries"}),
    caseName);

// Cutting the text into tokens, segments and words, and joining the output.
INSTANTIATE_TEST_SUITE_P(
    Segmenting, Romanizes,
    testing::Values(
        Case{"สวัสดี ครับ", "sawatdi khrap", "two words, one blank"},
        Case{"ขอบคุณ\nมาก", "khopkhun mak", "a line break becomes one blank"},
        Case{"สวัสดี\u00A0\u3000\tครับ", "sawatdi khrap", "a run of mixed white space"},
        Case{"   ไทย  ", "thai", "blanks at both ends are trimmed"},
        Case{"เด็กๆ", "dekdek", "ๆ repeats the token's last piece"},
        Case{"ดีๆมาก", "dimakmak", "the last piece, wherever ๆ stands"},
        Case{"เด็ก ๆ", "dek", "a ๆ standing alone repeats nothing"},
        Case{"ๆ", "", "nothing to repeat"},
        Case{"ชาย-หญิง", "chaiying", "the hyphen is dropped"},
        Case{"ไทย\u2010จีน\u2013ลาว\u00B7ญี่ปุ่น", "thaichinlaoyipun", "the other separators"},
        Case{"ก.พ.", "kapha", "points are dropped"},
        Case{"ราคา 3.50 บาท", "rakha 350 bat", "the point is a separator between digits too"},
        Case{"e-mail ไทย", "email thai", "the hyphen is dropped from a Latin token"},
        Case{"ไทยabc", "thaiabc", "Latin letters are copied"},
        Case{"price ฿100", "price ฿100", "฿ sends the text here; both tokens are copied"},
        Case{"ซอย๑๒", "soi", "Thai digits inside a word are dropped"},
        Case{"๑๒๓", "๑๒๓", "a segment without consonants is copied"},
        Case{"กรุงเทพฯ", "krungthep", "ฯ inside a word is dropped"},
        Case{"ไทย😀ดี", "thai😀di", "a character beyond the BMP is copied in place"}),
    caseName);

// Ordinary text and place names in their standard RTGS spelling: lexicon
// entries and letter rules together, as a user meets them.
INSTANTIATE_TEST_SUITE_P(
    Prose, Romanizes,
    testing::Values(
        Case{"เชียงใหม่", "chiangmai", "province by the rules"},
        Case{"นครราชสีมา", "nakhonratchasima", "place morphemes with a linking form"},
        Case{"สุราษฎร์ธานี", "suratthani", "silenced ฎร์ inside a compound"},
        Case{"อุบลราชธานี", "ubonratchathani", "province entry"},
        Case{"พระนครศรีอยุธยา", "phranakhonsiayutthaya", "four pieces of a province name"},
        Case{"ฉะเชิงเทรา", "chachoengsao", "ทร read s"},
        Case{"นครศรีธรรมราช", "nakhonsithammarat", "the longest province name"},
        Case{"สมุทรปราการ", "samutprakan", "silent ทร before a cluster"},
        Case{"ถนนสุขุมวิท", "thanonsukhumwit", "street"},
        Case{"สนามบินสุวรรณภูมิ", "sanambinsuwannaphum", "airport"},
        Case{"ภูเก็ต กระบี่ และพังงา", "phuket krabi laephangnga", "three provinces"},
        Case{"สวัสดีครับ ยินดีต้อนรับ", "sawatdikhrap yinditonrap", "greeting"},
        Case{"ขอบคุณมากครับ", "khopkhunmakkhrap", "thanks"},
        Case{"ผมชอบกินทุเรียน", "phomchopkinthurian", "a sentence"},
        Case{"ผมจะไปเที่ยวเชียงรายเดือนหน้า", "phomchapaithiaochiangraidueanna", "a longer sentence"},
        Case{"ฉันทราบแล้ว", "chansaplaeo", "ทร read s inside a sentence"},
        Case{"เขาสร้างบ้านริมแม่น้ำเจ้าพระยา", "khaosangbanrimmaenamchaophraya", "silent ร, river"},
        Case{"วันพฤหัสบดี", "wanpharuehatsabodi", "weekday"},
        Case{"เดือนมกราคม", "dueanmokkarakhom", "month"},
        Case{"นักเรียนไปโรงเรียน", "nakrianpairongrian", "school"},
        Case{"มหาวิทยาลัยธรรมศาสตร์", "mahawitthayalaithammasat", "university"},
        Case{"รัฐบาลประกาศนโยบายเศรษฐกิจ", "ratthabanprakatnayobaisetthakit", "public life"},
        Case{"พิพิธภัณฑสถานแห่งชาติ", "phiphitthaphanthasathanhaengchat", "museum"},
        Case{"ทรัพยากรธรรมชาติ", "sapphayakonthammachat", "ทร and a linking form"},
        Case{"พระพุทธรูป", "phraphuttharup", "religion"},
        Case{"ภูมิใจในความเป็นไทย", "phumchainaikhwampenthai", "ภูมิ in a compound without its linking form"},
        Case{"วิทยุ โทรทัศน์ และอินเทอร์เน็ต", "witthayu thorathat laeintoenet", "media"},
        Case{"ทะเลอันดามัน", "thaleandaman", "an entry where the rules would read เ-อ"},
        Case{"อุทยานแห่งชาติเขาใหญ่เป็นมรดกโลก", "utthayanhaengchatkhaoyaipenmoradoklok",
             "a Pali ร inside a sentence"},
        Case{"คนไทยนิยมทำบุญตักบาตรในวันสำคัญทางศาสนา",
             "khonthainiyomthambuntakbatnaiwansamkhanthangsatsana", "a silent final ร before a word"}),
    caseName);

// A leading vowel may split off the consonants after it one by one; a run of
// thousands of them must neither exhaust the script's stack nor take long.
TEST(Romanize, LeadingVowelBeforeALongConsonantRun) {
  // One leading vowel followed by 3000 ย, long enough that splitting them off one at a time by
  // recursion would run out of stack.
  std::string text = "เ";
  // The first ย is the onset and the second closes เ-ย, as in เคย → khoei, so the first syllable
  // reads "yoei".
  std::string want = "yoei";
  for (int i = 0; i < 3000; ++i) text += "ย";
  // Starting at 2 skips the two ย used by the first syllable; each of the other 2998 reads as ย
  // with an unwritten a, "ya".
  for (int i = 2; i < 3000; ++i) want += "ya";
  // Compared whole, so any letter dropped or doubled in the long run fails the test.
  EXPECT_EQ(romanize(text), want);
}

}  // namespace
}  // namespace tolvane
