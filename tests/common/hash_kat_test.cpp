// Known answers of the five hash classes, fed in every way a caller may feed
// them, under every block function this build and processor can run; and the
// rules of their state: exceptions, clearing, class answers, stream and
// string feeding, and the digest text.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <istream>
#include <memory>
#include <new>
#include <random>
#include <span>
#include <streambuf>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "hash/DigestCrew.h"
#include "hash/FileDigest.h"
#include "hash/HashFactory.h"
#include "hash/UpdateTogether.h"
#include "hash/blocks.h"
#include "hash/cpu.h"
#include "hash/uHash.h"
#include "hash/uMD5.h"
#include "hash/uSHA1.h"
#include "hash/uSHA256.h"
#include "hash/uSHA512.h"
#include "tests/common/block_paths.h"
#include "tests/common/hash_inspector.h"
#include "win32/FileViews.h"

namespace {

namespace blocks = korvane::blocks;

using Alg = TDigestKind;
constexpr Alg kMd5 = Alg::MD5, kSha1 = Alg::SHA1, kSha256 = Alg::SHA256, kSha384 = Alg::SHA384,
              kSha512 = Alg::SHA512;
constexpr Alg kAllAlgs[] = {kMd5, kSha1, kSha256, kSha384, kSha512};

struct AlgInfo {
  const char* name;
  blocks::Algo block;
  size_t blockSize;
  size_t digestSize;
};

const AlgInfo& Info(Alg alg) {
  static const AlgInfo kInfo[] = {{"MD5", blocks::Algo::Md5, 64, 16},
                                  {"SHA1", blocks::Algo::Sha1, 64, 20},
                                  {"SHA256", blocks::Algo::Sha256, 64, 32},
                                  {"SHA384", blocks::Algo::Sha512, 128, 48},
                                  {"SHA512", blocks::Algo::Sha512, 128, 64}};
  return kInfo[static_cast<size_t>(alg)];
}

// Byte i of a pattern message is i mod 251, so no block repeats another.
std::string PatternBytes(size_t n) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>(i % 251);
  return s;
}

struct Message {
  enum Kind { kText, kPattern, kRepeatA } kind;
  const char* text;
  size_t length;

  std::string Bytes() const {
    switch (kind) {
      case kText:
        return text;
      case kPattern:
        return PatternBytes(length);
      case kRepeatA:
        return std::string(length, 'a');
    }
    return {};
  }
};

constexpr Message Text(const char* t) { return {Message::kText, t, 0}; }
constexpr Message Pattern(size_t n) { return {Message::kPattern, nullptr, n}; }
constexpr Message RepeatA(size_t n) { return {Message::kRepeatA, nullptr, n}; }

struct Vector {
  Alg alg;
  Message message;
  const char* expected;
};

// The standards' examples, the empty message, pattern messages on both sides
// of every block and padding boundary, and a million "a". Digests by OpenSSL.
const Vector kVectors[] = {
    {kMd5, Text(""), "D41D8CD98F00B204E9800998ECF8427E"},
    {kMd5, Text("abc"), "900150983CD24FB0D6963F7D28E17F72"},
    {kMd5, Text("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
     "8215EF0796A20BCAAAE116D3876C664A"},
    {kMd5,
     Text("abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqr"
          "lmnopqrsmnopqrstnopqrstu"),
     "03DD8807A93175FB062DFB55DC7D359C"},
    {kMd5, Text("a"), "0CC175B9C0F1B6A831C399E269772661"},
    {kMd5, Text("message digest"), "F96B697D7CB7938D525A2F31AAF161D0"},
    {kMd5, Text("abcdefghijklmnopqrstuvwxyz"), "C3FCD3D76192E4007DFB496CCA67E13B"},
    {kMd5, Text("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"),
     "D174AB98D277D9F5A5611C2C9F419D9F"},
    {kMd5, Text("12345678901234567890123456789012345678901234567890123456789012345678901234567890"),
     "57EDF4A22BE3C955AC49DA2E2107B67A"},
    {kMd5, Pattern(1), "93B885ADFE0DA089CDF634904FD59F71"},
    {kMd5, Pattern(55), "6912EE65FFF2D9F9CE2508CDDF8BCDA0"},
    {kMd5, Pattern(56), "51FDD1ACDA72405DFDFA03FCB85896D7"},
    {kMd5, Pattern(57), "5320EF4C17EF34A0CF2DB763338D25EB"},
    {kMd5, Pattern(63), "48A6295221902E8E0938F773A7185E72"},
    {kMd5, Pattern(64), "B2D3F56BC197FD985D5965079B5E7148"},
    {kMd5, Pattern(65), "8BD7053801C768420FAF816FADBA971C"},
    {kMd5, Pattern(111), "4FAD3AB7D8546851EC1BB63EA7E6F5A8"},
    {kMd5, Pattern(112), "D1FEC2AC3715E791CA5F489F300381B3"},
    {kMd5, Pattern(113), "F62807C995735B44699BB8179100CE87"},
    {kMd5, Pattern(119), "1C772251899A7FF007400B888D6B2042"},
    {kMd5, Pattern(120), "B7BA1EFC6022E9ED272F00B8831E26E6"},
    {kMd5, Pattern(121), "B0B2D719A838DB877B6D6571A39A1CDC"},
    {kMd5, Pattern(127), "8402B21E7BC7906493BAE0DAC017F1F9"},
    {kMd5, Pattern(128), "37EFF01866BA3F538421B30B7CBEFCAC"},
    {kMd5, Pattern(129), "46F986692847558FC38B0CECE591C20F"},
    {kMd5, Pattern(191), "4810B77B79C8A77C2F237265D565384E"},
    {kMd5, Pattern(192), "48599090C2176432F4FA671AF1CCB6C2"},
    {kMd5, Pattern(193), "B4E66155A376E2CDB5E0892D3BEE915D"},
    {kMd5, Pattern(239), "4006F7D5EC5E2E49CB20BC0D8296439C"},
    {kMd5, Pattern(240), "DDABC96224D832FDE27D53C83270C3F1"},
    {kMd5, Pattern(241), "267A256D457A3856BBFCE6554C1566DF"},
    {kMd5, Pattern(255), "158FBD8552A4D0BFE0A8667BE32F9892"},
    {kMd5, Pattern(256), "F37CAF20C55A8B74B224B3164409AD2D"},
    {kMd5, Pattern(257), "645ABB895F8CB9FDA23B15544A72EFFF"},
    {kMd5, Pattern(1000), "A24F1E3EF66950E1327F210E3997BA2C"},
    {kMd5, RepeatA(1000000), "7707D6AE4E027C70EEA2A935C2296F21"},
    {kSha1, Text(""), "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709"},
    {kSha1, Text("abc"), "A9993E364706816ABA3E25717850C26C9CD0D89D"},
    {kSha1, Text("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
     "84983E441C3BD26EBAAE4AA1F95129E5E54670F1"},
    {kSha1,
     Text("abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqr"
          "lmnopqrsmnopqrstnopqrstu"),
     "A49B2446A02C645BF419F995B67091253A04A259"},
    {kSha1, Pattern(1), "5BA93C9DB0CFF93F52B521D7420E43F6EDA2784F"},
    {kSha1, Pattern(55), "8AE2D46729CFE68FF927AF5EEC9C7D1B66D65AC2"},
    {kSha1, Pattern(56), "636E2EC698DAC903498E648BD2F3AF641D3C88CB"},
    {kSha1, Pattern(57), "7CB1330F35244B57437539253304EA78A6B7C443"},
    {kSha1, Pattern(63), "6D942DA0C4392B123528F2905C713A3CE28364BD"},
    {kSha1, Pattern(64), "C6138D514FFA2135BFCE0ED0B8FAC65669917EC7"},
    {kSha1, Pattern(65), "69BD728AD6E13CD76FF19751FDE427B00E395746"},
    {kSha1, Pattern(111), "BC544E24573D592290FDAFF8ECF3F7F2B00CD483"},
    {kSha1, Pattern(112), "E4CE142D09A84A8645338DD6535CBFAAF800D320"},
    {kSha1, Pattern(113), "1C26461E26EB697CCC36A98714EE70CAAA87A84E"},
    {kSha1, Pattern(119), "41C89D06001BAB4AB78736B44EFE7CE18CE6AE08"},
    {kSha1, Pattern(120), "D3DBD653BD8597B7475321B60A36891278E6A04A"},
    {kSha1, Pattern(121), "3723F8AB857804F89F80970E9FC88CF8F890ADC2"},
    {kSha1, Pattern(127), "89D7312A903F65CD2B3E34A975E55DBEA9033353"},
    {kSha1, Pattern(128), "E6434BC401F98603D7EDA504790C98C67385D535"},
    {kSha1, Pattern(129), "3352E41CC30B40AE80108970492B21014049E625"},
    {kSha1, Pattern(191), "453E806D74A27E554F2A3395CE7917919BF3BDE6"},
    {kSha1, Pattern(192), "995B6F0C8F9EDA20F3E5A2BD89DF908747900008"},
    {kSha1, Pattern(193), "C7B4DBB98C78008FD53159174B7BAADF250FA5A9"},
    {kSha1, Pattern(239), "2E4766B0EBF480A027AE6F9E59E7A2EF9E2AEF2A"},
    {kSha1, Pattern(240), "F7B8E5E76E6B4CB3DFA7AF7070D5560400822B65"},
    {kSha1, Pattern(241), "54717F94E8F3DED40B4CC1A470EACB25CB10136F"},
    {kSha1, Pattern(255), "47DEFA228FBD72B6DE16BF15FB5DDD0D95F00CAB"},
    {kSha1, Pattern(256), "D761175408C7032430F9E22F87CE8417BE700F73"},
    {kSha1, Pattern(257), "7818392B6BE73226B0FC7FCFCDE7944027ABA973"},
    {kSha1, Pattern(1000), "C9C960A0B925474FAB83942CC27D504FC24AC37B"},
    {kSha1, RepeatA(1000000), "34AA973CD4C4DAA4F61EEB2BDBAD27316534016F"},
    {kSha256, Text(""), "E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855"},
    {kSha256, Text("abc"), "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD"},
    {kSha256, Text("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
     "248D6A61D20638B8E5C026930C3E6039A33CE45964FF2167F6ECEDD419DB06C1"},
    {kSha256,
     Text("abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqr"
          "lmnopqrsmnopqrstnopqrstu"),
     "CF5B16A778AF8380036CE59E7B0492370B249B11E8F07A51AFAC45037AFEE9D1"},
    {kSha256, Pattern(1), "6E340B9CFFB37A989CA544E6BB780A2C78901D3FB33738768511A30617AFA01D"},
    {kSha256, Pattern(55), "463EB28E72F82E0A96C0A4CC53690C571281131F672AA229E0D45AE59B598B59"},
    {kSha256, Pattern(56), "DA2AE4D6B36748F2A318F23E7AB1DFDF45ACDC9D049BD80E59DE82A60895F562"},
    {kSha256, Pattern(57), "2FE741AF801CC238602AC0EC6A7B0C3A8A87C7FC7D7F02A3FE03D1C12EAC4D8F"},
    {kSha256, Pattern(63), "29AF2686FD53374A36B0846694CC342177E428D1647515F078784D69CDB9E488"},
    {kSha256, Pattern(64), "FDEAB9ACF3710362BD2658CDC9A29E8F9C757FCF9811603A8C447CD1D9151108"},
    {kSha256, Pattern(65), "4BFD2C8B6F1EEC7A2AFEB48B934EE4B2694182027E6D0FC075074F2FABB31781"},
    {kSha256, Pattern(111), "60780E9451BDC43CF4530FFC95CBB0C4EB24DAE2C39F55F334D679E076C08065"},
    {kSha256, Pattern(112), "09373F127D34E61DBBAA8BC4499C87074F2DDB10E1B465F506D7D70A15011979"},
    {kSha256, Pattern(113), "13AAA9B5FB739CDB0E2AF99D9AC0A409390ADC4D1CB9B41F1EF94F8552060E92"},
    {kSha256, Pattern(119), "DA18797ED7C3A777F0847F429724A2D8CD5138E6ED2895C3FA1A6D39D18F7EC6"},
    {kSha256, Pattern(120), "F52B23DB1FBB6DED89EF42A23CE0C8922C45F25C50B568A93BF1C075420BBB7C"},
    {kSha256, Pattern(121), "335A461692B30BBA1D647CC71604E88E676C90E4C22455D0B8C83F4BD7C8AC9B"},
    {kSha256, Pattern(127), "92CA0FA6651EE2F97B884B7246A562FA71250FEDEFE5EBF270D31C546BFEA976"},
    {kSha256, Pattern(128), "471FB943AA23C511F6F72F8D1652D9C880CFA392AD80503120547703E56A2BE5"},
    {kSha256, Pattern(129), "5099C6A56203F9687F7D33F4BFDF576D31DC91F6B695ECEA38B2770C87631135"},
    {kSha256, Pattern(191), "D280F473C251CB75C91880EA0ECA2A2F1CDA3152BEF54A38C4A3AEDAD615C819"},
    {kSha256, Pattern(192), "8B4A544837A1A0280FA8A7C82865C27A1064B3CC6281FDA0753566B9BB104A87"},
    {kSha256, Pattern(193), "7DAAFA7AED7D63D06A98B7B6F785EAB5427D084F30D5C9EE6DD0D2F3ADA329E6"},
    {kSha256, Pattern(239), "5E1C10284710F5C2DB48F88DE3D051579643A1ED042AFA846A7844895351A77B"},
    {kSha256, Pattern(240), "ABF4BAFCDDB38BBF3855E47B5E61B75DEDBCF42AA44FFD4BB85D0B08D97E2682"},
    {kSha256, Pattern(241), "211882AEAC8A599B0A55EC280E1A978923EDEF69CD86541BCBD58DB864C45EAC"},
    {kSha256, Pattern(255), "857DF204175F077A9986709897F00EE0BCC0449585248E4B42498337E9329999"},
    {kSha256, Pattern(256), "5BC31B283CEF0072274E97D74916552954C935794536CAB632641E5EA071379D"},
    {kSha256, Pattern(257), "A2C6CAD2FFA699B14538231FEF914F45D30440389E6F8D79091EFBA836165A2B"},
    {kSha256, Pattern(1000), "4E4C294B331F7A2099A379BEC34B9F9FC03DC46AB465D998F4D683DA53487E6D"},
    {kSha256, RepeatA(1000000), "CDC76E5C9914FB9281A1C7E284D73E67F1809A48A497200E046D39CCC7112CD0"},
    {kSha384, Text(""),
     "38B060A751AC96384CD9327EB1B1E36A21FDB71114BE07434C0CC7BF63F6E1DA274EDEBFE76F65FBD51AD2F14898B"
     "95B"},
    {kSha384, Text("abc"),
     "CB00753F45A35E8BB5A03D699AC65007272C32AB0EDED1631A8B605A43FF5BED8086072BA1E7CC2358BAECA134C82"
     "5A7"},
    {kSha384, Text("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
     "3391FDDDFC8DC7393707A65B1B4709397CF8B1D162AF05ABFE8F450DE5F36BC6B0455A8520BC4E6F5FE95B1FE3C84"
     "52B"},
    {kSha384,
     Text("abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqr"
          "lmnopqrsmnopqrstnopqrstu"),
     "09330C33F71147E83D192FC782CD1B4753111B173B3B05D22FA08086E3B0F712FCC7C71A557E2DB966C3E9FA91746"
     "039"},
    {kSha384, Pattern(1),
     "BEC021B4F368E3069134E012C2B4307083D3A9BDD206E24E5F0D86E13D6636655933EC2B413465966817A9C208A11"
     "717"},
    {kSha384, Pattern(55),
     "DCEDB6B590EDB4EFA849C801E6B6490657A5C1E64F69269F5F63C9267F6223DE24CEA7AAA6B267D9BCECC15147B6C"
     "875"},
    {kSha384, Pattern(56),
     "7B9132D597B8873AD55BBC30F18ED3F2C9F340E7DE69FB5774056C71A06D9BC2B14137E9E1C68B6B645FED28B1882"
     "49D"},
    {kSha384, Pattern(57),
     "0901B1E5B13FCE000486BDA64FBE45C79FCE15F38A4DDD9335A521D98829D267ABCCD84284BEF1EA3C2D4E4687C6D"
     "3B8"},
    {kSha384, Pattern(63),
     "DD66B519F51A925814407A449C60B34C553D7652D41783EE903A810A4C9F833B8181C91C7F12283EACD6A5F8A2639"
     "DDF"},
    {kSha384, Pattern(64),
     "9F2C9EB7116B3D7A4BA84A74A4D4EFF8A5EFCF54B6D7B662693C38577914C73A214766F0A175339BB0895A863824F"
     "C0A"},
    {kSha384, Pattern(65),
     "14B0A9FFCE149426BF5045FFC24C057451D2473186DEB4F150117B855911A7641651FB1E15DF406EB373D71151C46"
     "F25"},
    {kSha384, Pattern(111),
     "F5F9FE110D809D34029DE262A01B208356CAEC6E054C7F926B2591F6C9780579D4B59F5578C6F531A84F158A33660"
     "CEF"},
    {kSha384, Pattern(112),
     "33BA080EC0CCB378E4E95FED3B26C23AA1A280476E007519EE47F60CD9C5C8A65D627259A9AA2FD33CA06D3C14EE5"
     "548"},
    {kSha384, Pattern(113),
     "F14FC73C4192759B70993DC35FBEE193A60A98DBD1F8B2421AFA253DEC63015A0D6B75FB50F9F9A5F7FB8E7241540"
     "699"},
    {kSha384, Pattern(119),
     "0C8D3031D85CEFA23A09E13CE03623F0E648A030E43700C82AA1C8AA7E3EA9CECEF3029A23815AD940CC39ADB7747"
     "D2F"},
    {kSha384, Pattern(120),
     "0577AD6090B2A39FFA1C4A25436F9E958890C55A5B23CF8CEE8195A5984316D81D6CF0B5916C0AD8B1F512FB39826"
     "C6D"},
    {kSha384, Pattern(121),
     "A5E7C31DCDEC53D8898DCB27D52A5C1774115D8DB163543A330AB502FE31D6017FA4BA4C65ADE0CD911972C5A1B77"
     "39D"},
    {kSha384, Pattern(127),
     "D5FCFE2FCF6B3EF375EDE37C8123D9B78065FECC1D55197E2F7721E6E9A93D0BA4D7FD15F9B96DEA2744DF24141BA"
     "2EF"},
    {kSha384, Pattern(128),
     "CA2385773319124534111A36D0581FC3F00815E907034B90CFF9C3A861E126A741D5DFCFF65A417B6D7296863AC0E"
     "C17"},
    {kSha384, Pattern(129),
     "EF49AE5B9AD51433D00323528D81EA8D2E4D2B507DBD9F1CB84F952B66249A788B1C89FCDB77A0DB9F1FEB901D47F"
     "C73"},
    {kSha384, Pattern(191),
     "66572F61FE6C34B440AC00C8D3992B9CDE3FC465FCBB193CB7716B53E8032C743718D4F8245D94A22A9AE12579558"
     "9E0"},
    {kSha384, Pattern(192),
     "E7AD49861960D1460A77F4F363341ADC2207E205302957250612C7E903802AF5C9423414C52F4C1AD55CC1C8B2922"
     "EF8"},
    {kSha384, Pattern(193),
     "62BE3AA3A9D08CB41F2CA3ABCCB96E2E91A248E569FF58F58C8BECDDA5B4B25FF46BB30EB37999E6131D944CF3253"
     "302"},
    {kSha384, Pattern(239),
     "2556CF077A788C49BB6D600F4A3CEE635C4443832D169F761537AFEE2980742B9F34AFBC87F598DD0AEDC4A826ED6"
     "A73"},
    {kSha384, Pattern(240),
     "D64769AD58F5A338669B935F3431E5BEF31667D0A2437BFF78F1E5275075F434FFF675F9833EA04AC4E5C2E2C2C99"
     "B8C"},
    {kSha384, Pattern(241),
     "3264CAD70D24B53CEC95269B980DAB85A30D24CF8BDBD68F0FF8A45C6208F05723A4B3270CD095FB8B2D9A4167FB3"
     "D3B"},
    {kSha384, Pattern(255),
     "0BA9892CE126BE582D86F75CD5E682092525CC6A232C5D8B83CE4B8B0EEFD644A14CB58C7989108D90A16A99325E9"
     "9B5"},
    {kSha384, Pattern(256),
     "2786AE11483C719DCB61B32652DAF932D7C304F0D5D1E3904F6BE6B44826D94DE4FC922065558AD6AA10AE8B9EBA0"
     "05D"},
    {kSha384, Pattern(257),
     "EF86A8C8A9FEDC22DA3CDE73091FBA0498A7390FAE805FE18EF681B3CFC0AEC21B25A58EC1B3132FB365068C22F0E"
     "2B6"},
    {kSha384, Pattern(1000),
     "7A2F8C7F12344964A13CB9260492B845E56615D6152B9EB9E54B580FC88405E64F31813BFDA10DE2A642FDF1676C6"
     "1B4"},
    {kSha384, RepeatA(1000000),
     "9D0E1809716474CB086E834E310A4A1CED149E9C00F248527972CEC5704C2A5B07B8B3DC38ECC4EBAE97DDD87F3D8"
     "985"},
    {kSha512, Text(""),
     "CF83E1357EEFB8BDF1542850D66D8007D620E4050B5715DC83F4A921D36CE9CE47D0D13C5D85F2B0FF8318D2877EE"
     "C2F63B931BD47417A81A538327AF927DA3E"},
    {kSha512, Text("abc"),
     "DDAF35A193617ABACC417349AE20413112E6FA4E89A97EA20A9EEEE64B55D39A2192992A274FC1A836BA3C23A3FEE"
     "BBD454D4423643CE80E2A9AC94FA54CA49F"},
    {kSha512, Text("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
     "204A8FC6DDA82F0A0CED7BEB8E08A41657C16EF468B228A8279BE331A703C33596FD15C13B1B07F9AA1D3BEA57789"
     "CA031AD85C7A71DD70354EC631238CA3445"},
    {kSha512,
     Text("abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqr"
          "lmnopqrsmnopqrstnopqrstu"),
     "8E959B75DAE313DA8CF4F72814FC143F8F7779C6EB9F7FA17299AEADB6889018501D289E4900F7E4331B99DEC4B54"
     "33AC7D329EEB6DD26545E96E55B874BE909"},
    {kSha512, Pattern(1),
     "B8244D028981D693AF7B456AF8EFA4CAD63D282E19FF14942C246E50D9351D22704A802A71C3580B6370DE4CEB293"
     "C324A8423342557D4E5C38438F0E36910EE"},
    {kSha512, Pattern(55),
     "6856647F269C2EE3D8128F0B25427659D880641EF343300DD3CD4679168F58D6527FDA70B4EBC854E2065E172B7D5"
     "8C1536992C0810599259BA84A2B40C65414"},
    {kSha512, Pattern(56),
     "8B12B2F6FE400A51D29656E2B8C42A1BBFE6FCF3E425DA430DB05D1A2DDA14790DEE20FA8B22D8762AFFFE4988A5C"
     "98A4430D22A17E41E23D90FA61AB75671A9"},
    {kSha512, Pattern(57),
     "92CB9F2E4EEE07C7B32B06CF4917FBE54365F55247CC9B5BC4478D9FADA52B07D1C302B3959D0CA9A75A629653EA7"
     "C245A8FBBA2A265CDA4EA70AC5A860A6F3D"},
    {kSha512, Pattern(63),
     "9DC9C5598E55DC42955695320839788E353F1D7F6BA74DF74C80A8A52F463C0697F57F68835D1418F4CE9B6530CD7"
     "9BD0F4C6F7E13C93FEB1218C0B65C2C0561"},
    {kSha512, Pattern(64),
     "EE4320EBAF3FDB4F2C832B137200C08E235E0FA7BBD0EB1740C7063BA8A0D151DA77E003398E1714A955D475B05E3"
     "E950B639503B452EC185DE4229BC4873949"},
    {kSha512, Pattern(65),
     "02856CEF735F9ACEC6B9E33F0FBC8F9804D2AA54187F382B8AE842E5D3696C07459AAD2A5AED25EA5E117EB1C7BA3"
     "5DA6A7A8ADCE9E6AFE3AD79E9FA42D5BBA8"},
    {kSha512, Pattern(111),
     "A1A111449B198D9B1F538BAD7F3FC1022B3A5B1A5E90A0BC860DE8512746CBC31599E6C834DE3A3235327AF0B51FF"
     "57BF7ACF1974A73014D9C3953812EDC7C8D"},
    {kSha512, Pattern(112),
     "C5FBD731D19D2AE1180F001BE72C2C1AABA1D7B094B3748880E24593B8E117A750E11C1BD867CC2F96DACE8C8B74A"
     "BD2D5C4F236BE444E77D30D1916174070B9"},
    {kSha512, Pattern(113),
     "61B2E77DB697DFE5571FFF3ED06BD60C41E1E7B7C08A80DE01CB16526D9A9A52D690DFBE792278A60F6E2B4C57A97"
     "C729773F26E258D2393890C985D645F6715"},
    {kSha512, Pattern(119),
     "43E497279C2CE805903A33B54B746EA92D607F7C4807986C849823B81097A9099B5896AC7CC66DF3A93EDC8A91B6F"
     "3971D6C7F5688DAF635737760BD080E27B3"},
    {kSha512, Pattern(120),
     "9636708964C5FF6600510319E07BF3FCFCB1F4058FEC278EFB677964BA1E140C1632505452F802E99BCF09DA3D456"
     "DC3868D149A0788A730E49D239CE7415145"},
    {kSha512, Pattern(121),
     "D5D17F592D401CB111FA7C34CF5035BC08EF6B2E0D3E64DDAB08430DEEFC8B9C09C20EB4E8F98D8EBCAC6F09AA2C1"
     "DBB7C1B3B2EFE792377CA6600F703643700"},
    {kSha512, Pattern(127),
     "EAB89674FEAA34E27AEBEEFF3C0A4D70070BB872D5E9F186CF1DBBDEE517B6E35724D629FF025A5B07185E911ADA7"
     "E3C8ACF830AA0E4F71777BD2D44F504F7F0"},
    {kSha512, Pattern(128),
     "1DFFD5E3ADB71D45D2245939665521AE001A317A03720A45732BA1900CA3B8351FC5C9B4CA513EBA6F80BC7B1D1FD"
     "AD4ABD13491CB824D61B08D8C0E1561B3F7"},
    {kSha512, Pattern(129),
     "1D9DA57FBBDAB09AFB3506AB2D223D06109D65C1C8AD197F50138F714BC4C3F2FE5787922639C680ACAD1C651F955"
     "990425954CE2CBA0C5CC83F2667D878EB0F"},
    {kSha512, Pattern(191),
     "1F63EE615E9B809E3661C77B5029C78A92DC4BE3CC4DFD8BBE78DC7B7D990BC717238004969A8B854CBA04B4D9B30"
     "AA1A1964264C47F23D9BCDF45C74FFFD918"},
    {kSha512, Pattern(192),
     "0351F475C711D068BE7B0395D65343B5E249FEAA3C3F3B6B87100C50306EF0340F60EF36233F0E6287057EF7BE863"
     "4BFC4D46B49E4A8F2CC4839F42F486A16FB"},
    {kSha512, Pattern(193),
     "16645F9C0ABBDA602B7436DE3B1C55AAFD1E844057D51EF80A96CBC2FAFF6E3B2706B45069C90A52D779E101793EA"
     "F4C9AE85CAD0A5A394164F0BF34C189A2A0"},
    {kSha512, Pattern(239),
     "CB4C7FD522756D5781AD3A4F590A1D862906B960E7720136CB3FB36B563CAA1EA5689134291FA79C80CCC2B4092B4"
     "1DF32EBDCB36DBE79DB483440228C1622A8"},
    {kSha512, Pattern(240),
     "6C48466C9F6C07E4AB762C696B7EEB35CFE236FCA73683E5FAB873AC3489B4D2EB3D7AFCCE7E8165DBBF37ADED3B5"
     "B0C889C0B7E0F1790A8330D8677429D91A5"},
    {kSha512, Pattern(241),
     "4F663484EFCA758D670147758A5D4D9E5933FE22C0A1DC01F954738FF8310A6515B3EC42094449075ED678C55EE00"
     "1A4FB91B1081DFAE6AB83860B7B4CC7B4AB"},
    {kSha512, Pattern(255),
     "E9746A5516961DA1FDC8E6C59350CD147B7D80C120CC7ED621399FAEB2462C28F34217A13009A8E6A721F538356DB"
     "9A9B64D9A5412E0FD07D24CAC1315D95548"},
    {kSha512, Pattern(256),
     "7FF1CD1E9773A4B7BA1F40E642DB0D879BD5F6CC151A7D3401A0BC7778B8270C108B530FB195F2383F4CEC8CF0577"
     "8E6AF4DB56811673371674CEC1524488F83"},
    {kSha512, Pattern(257),
     "9FC68CCE815C180C9188FAD684397A7E9B423B3DADC3A6D3DB74538EAEC0C63393DF5C79983DD62D137BDDE627D9B"
     "80AFA5FA26A976ED9CDCA348C2257D9102B"},
    {kSha512, Pattern(1000),
     "5096498D96F50F9A137C4DB5B8B0CD38383AD55350FB5A98805FEDC31FA1262F1F0CF4D6F12D7ECD8DEDD933A4C91"
     "26344FE22E937A8AD35FDEAE1E876AE698B"},
    {kSha512, RepeatA(1000000),
     "E718483D0CE769644E2E42C7BC15B4638E1F98B13B2044285632A803AFA973EBDE0FF244877EA60A4CB0432CE577C"
     "31BEB009C5C2C49AA2E4EADB217AD8CC09B"},
};

std::wstring Widen(std::string_view s) { return std::wstring(s.begin(), s.end()); }

std::string Describe(const Vector& v) {
  std::string s = Info(v.alg).name;
  switch (v.message.kind) {
    case Message::kText:
      return s + " of \"" + v.message.text + "\"";
    case Message::kPattern:
      return s + " of the " + std::to_string(v.message.length) + "-byte pattern";
    case Message::kRepeatA:
      return s + " of " + std::to_string(v.message.length) + " \"a\"";
  }
  return s;
}

bool AllZero(std::span<const uint8_t> bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == 0; });
}

// The state rules between calls: Index below the block size and HashBuffer
// zero from Index on; once not initialized, everything zero.
testing::AssertionResult WellFormed(const THash& hash, size_t blockSize) {
  const HashState s = HashInspector::StateOf(hash);
  if (s.buffer.size() != blockSize) return testing::AssertionFailure() << "wrong block size";
  if (s.index >= blockSize) return testing::AssertionFailure() << "Index " << s.index;
  if (!AllZero(std::span(s.buffer).subspan(s.index))) {
    return testing::AssertionFailure() << "HashBuffer not zero from Index " << s.index;
  }
  if (!s.initialized && (s.lenHi != 0 || s.lenLo != 0 || s.index != 0 || !AllZero(s.chain))) {
    return testing::AssertionFailure() << "state left behind after the object stopped";
  }
  return testing::AssertionSuccess();
}

// Feeds messages to one object of an algorithm and checks the state rules after
// every call; the first breach is reported once per feeder.
class Feeder {
 public:
  explicit Feeder(Alg alg) : hash_(MakeHash(alg)), info_(Info(alg)) {}

  // The message fed in pieces that end at the ascending cut points, then the rest.
  std::wstring Digest(std::string_view msg, std::initializer_list<size_t> cuts) {
    hash_->Init();
    size_t at = 0;
    for (size_t cut : cuts) {
      Feed(msg.substr(at, cut - at));
      at = cut;
    }
    Feed(msg.substr(at));
    return Finish();
  }

  // One byte per call; the state is checked every `checkEvery` calls.
  std::wstring Bytewise(std::string_view msg, size_t checkEvery) {
    hash_->Init();
    for (size_t i = 0; i < msg.size(); ++i) {
      hash_->Update(msg.data() + i, 1);
      if (i % checkEvery == 0) Check();
    }
    return Finish();
  }

 private:
  void Feed(std::string_view piece) {
    hash_->Update(piece.data(), static_cast<uint32_t>(piece.size()));
    Check();
  }

  std::wstring Finish() {
    std::array<uint8_t, 64> digest{};
    hash_->Final(digest.data());
    Check();
    if (hash_->Initialized()) Report(testing::AssertionFailure() << "initialized after Final");
    return DigestToHex(digest.data(), info_.digestSize);
  }

  void Check() {
    if (!reported_) Report(WellFormed(*hash_, info_.blockSize));
  }

  void Report(const testing::AssertionResult& r) {
    if (!r && !reported_) {
      reported_ = true;
      ADD_FAILURE() << r.message();
    }
  }

  std::unique_ptr<THash> hash_;
  const AlgInfo& info_;
  bool reported_ = false;
};

// Every way of feeding the message gives the expected digest.
void CheckVector(const Vector& v) {
  SCOPED_TRACE(Describe(v));
  const std::string msg = v.message.Bytes();
  const std::wstring want = Widen(v.expected);
  const size_t n = msg.size();
  Feeder feeder(v.alg);

  EXPECT_EQ(feeder.Digest(msg, {}), want) << "in one call";
  EXPECT_EQ(feeder.Bytewise(msg, n > 4096 ? 997 : 1), want) << "byte by byte";

  // Two pieces at every cut; long messages only at a few block edges.
  std::vector<size_t> cuts;
  if (n <= 1000) {
    for (size_t i = 0; i <= n; ++i) cuts.push_back(i);
  } else {
    cuts = {1, 63, 64, 65, 127, 128, 129, n / 2, n - 1};
  }
  for (size_t i : cuts) {
    if (feeder.Digest(msg, {i}) != want) {
      ADD_FAILURE() << "split at " << i;
      break;
    }
  }

  // Three pieces: every pair of cuts for short messages, a lattice for longer ones.
  if (n > 1000) return;
  const size_t step = n <= 129 ? 1 : n / 48 + 1;
  for (size_t i = 0; i <= n; i += step) {
    for (size_t j = i; j <= n; j += step) {
      if (feeder.Digest(msg, {i, j}) != want) {
        ADD_FAILURE() << "split at " << i << " and " << j;
        return;
      }
    }
  }
}

// Every path of every algorithm that this build has, by index.
std::vector<std::tuple<Alg, size_t>> EveryPath() {
  std::vector<std::tuple<Alg, size_t>> all;
  for (Alg alg : kAllAlgs) {
    for (size_t i = 0; i < blocks::PathCount(Info(alg).block); ++i) all.emplace_back(alg, i);
  }
  return all;
}

class KnownAnswers : public testing::TestWithParam<std::tuple<Alg, size_t>> {
 protected:
  void SetUp() override {
    const auto [alg, path] = GetParam();
    if (!blocks::PathRunnable(Info(alg).block, path)) {
      GTEST_SKIP() << "the " << blocks::PathName(Info(alg).block, path) << " path of "
                   << Info(alg).name << " is not in this build or not for this processor";
    }
    ASSERT_TRUE(blocks::ForcePath(Info(alg).block, path));
  }
  void TearDown() override {
    blocks::Force(Info(std::get<0>(GetParam())).block, blocks::Impl::Auto);
  }
};

TEST_P(KnownAnswers, EveryVectorFedEveryWay) {
  const auto [alg, path] = GetParam();
  const std::string active = blocks::ActiveName(Info(alg).block);
  RecordProperty("block_function", active);
  EXPECT_EQ(active, blocks::PathName(Info(alg).block, path));
  int count = 0;
  for (const Vector& v : kVectors) {
    if (v.alg != alg) continue;
    CheckVector(v);
    ++count;
  }
  EXPECT_GT(count, 25);
}

// Every vector with a message (a file of none has no digests) through the
// file routines: read into a buffer, and mapped with the five kinds spread
// over one, two and three threads; each kind comes out as fed alone.
TEST(KnownAnswersThroughFiles, ReadMappedAndSpreadOverThreads) {
  std::random_device random;
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("korvane-kat-" + std::to_string(random()));
  std::filesystem::create_directories(dir);
  const TDigestSet all = {true, true, true, true, true};
  korvane::FileReadBuffer buffer;
  int checked = 0;
  for (const Vector& v : kVectors) {
    const std::string msg = v.message.Bytes();
    if (msg.empty()) continue;
    SCOPED_TRACE(Describe(v));
    const std::filesystem::path path = dir / "v.bin";
    {
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out.write(msg.data(), static_cast<std::streamsize>(msg.size()));
    }
    const std::wstring want = Widen(v.expected);
    const size_t at = static_cast<size_t>(v.alg);
    korvane::FileDigestHooks none;
    const korvane::PathDigests read =
        korvane::DigestFileAtPath(path.wstring(), all, none, &buffer, msg.size());
    EXPECT_EQ(korvane::DigestText(read.Digests[at]), want) << "read";
    for (const size_t groups : {size_t{1}, size_t{2}, size_t{3}}) {
      korvane::ForceDigestGroupsForTests(groups);
      korvane::DigestCrew crew;
      korvane::MappedFile file;
      ASSERT_TRUE(file.Open(path.wstring()) && file.Map());
      EXPECT_EQ(korvane::DigestText(korvane::DigestMappedFile(file, all, none, &crew).Digests[at]),
                want)
          << groups << " threads";
    }
    korvane::ForceDigestGroupsForTests(0);
    ++checked;
  }
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
  EXPECT_GT(checked, 100);
}

INSTANTIATE_TEST_SUITE_P(AllAlgorithms, KnownAnswers, testing::ValuesIn(EveryPath()),
                         [](const testing::TestParamInfo<KnownAnswers::ParamType>& p) {
                           const blocks::Algo algo = Info(std::get<0>(p.param)).block;
                           return std::string(Info(std::get<0>(p.param)).name) +
                                  korvane::testing_paths::TestNamePart(
                                      blocks::PathName(algo, std::get<1>(p.param)));
                         });

// The paths that each algorithm may be given, most wanted first, with what
// each needs of the processor; the automatic choice is the first one that
// this build has and the (masked) features allow, else "portable".
struct PathNeeds {
  blocks::Algo algo;
  const char* name;
  bool compiled;
  std::vector<bool korvane::CpuFeatures::*> needs;
};

#if defined(__x86_64__) || defined(__i386__)
constexpr bool kX86 = true;
#else
constexpr bool kX86 = false;
#endif

using Features = korvane::CpuFeatures;

const std::vector<PathNeeds>& KnownPaths() {
  static const std::vector<PathNeeds> paths = {
#if !defined(KORVANE_NO_MD5_FAST)
    {blocks::Algo::Md5, "scheduled", kX86, {}},
#endif
#if !defined(KORVANE_NO_SHA_NI)
    {blocks::Algo::Sha1, "sha-ni", kX86, {&Features::Sha, &Features::Ssse3, &Features::Sse41}},
    {blocks::Algo::Sha256, "sha-ni", kX86, {&Features::Sha, &Features::Ssse3, &Features::Sse41}},
#endif
#if !defined(KORVANE_NO_AVX2) && !defined(KORVANE_NO_SHA1_AVX2)
    {blocks::Algo::Sha1, "avx2", kX86, {&Features::Avx2, &Features::Bmi2}},
#endif
#if !defined(KORVANE_NO_SSSE3) && !defined(KORVANE_NO_SHA1_SSSE3)
    {blocks::Algo::Sha1, "ssse3", kX86, {&Features::Ssse3}},
#endif
#if !defined(KORVANE_NO_AVX2) && !defined(KORVANE_NO_SHA256_AVX2)
    {blocks::Algo::Sha256, "avx2", kX86, {&Features::Avx2, &Features::Bmi2}},
#endif
#if !defined(KORVANE_NO_SSSE3) && !defined(KORVANE_NO_SHA256_SSSE3)
    {blocks::Algo::Sha256, "ssse3", kX86, {&Features::Ssse3}},
#endif
#if !defined(KORVANE_NO_AVX2) && !defined(KORVANE_NO_FUSED_SHA512) && defined(__i386__)
    {blocks::Algo::Sha512, "avx2-vector", kX86, {&Features::Avx2}},
#endif
#if !defined(KORVANE_NO_AVX2)
    {blocks::Algo::Sha512, "avx2", kX86, {&Features::Avx2, &Features::Bmi2}},
#endif
#if !defined(KORVANE_NO_AVX2) && !defined(KORVANE_NO_FUSED_SHA512) && !defined(__i386__)
    {blocks::Algo::Sha512, "avx2-vector", kX86, {&Features::Avx2}},
#endif
  };
  return paths;
}

std::string ExpectedPath(blocks::Algo algo, const korvane::CpuFeatures& cpu) {
  for (const PathNeeds& p : KnownPaths()) {
    if (p.algo != algo || !p.compiled) continue;
    if (std::all_of(p.needs.begin(), p.needs.end(), [&](auto field) { return cpu.*field; })) {
      return p.name;
    }
  }
  return "portable";
}

const char* PatternAnswer(Alg alg, size_t length) {
  for (const Vector& v : kVectors) {
    if (v.alg == alg && v.message.kind == Message::kPattern && v.message.length == length) {
      return v.expected;
    }
  }
  return "";
}

// Masks the processor's features for as long as it lives, then gives them
// all back.
class MaskedCpu {
 public:
  explicit MaskedCpu(const korvane::CpuFeatures& keep) { korvane::MaskCpuFeatures(keep); }
  ~MaskedCpu() {
    korvane::CpuFeatures all;
    for (const auto& f : korvane::kCpuFeatureFields) all.*f.Field = true;
    korvane::MaskCpuFeatures(all);
  }
  MaskedCpu(const MaskedCpu&) = delete;
  MaskedCpu& operator=(const MaskedCpu&) = delete;
};

// Every subset of this processor's features in turn: Cpu() reports exactly
// the subset, each algorithm gets the path that the subset allows, every
// vector comes out right when the five objects are fed together, and each
// path reached passes the known-answer checker (a path reached under several
// subsets, such as the portable one, is checked the first time only: its code
// does not depend on the mask).
TEST(CpuDispatch, EverySubsetOfTheFeaturesGetsARunnablePathWithTheKnownAnswers) {
  const korvane::CpuFeatures& detected = korvane::DetectedCpu();
  std::vector<const korvane::CpuFeatureField*> present;
  for (const auto& f : korvane::kCpuFeatureFields) {
    if (detected.*f.Field) present.push_back(&f);
  }
  const std::string message = PatternBytes(1000);
  std::vector<std::pair<Alg, std::string>> checked;
  for (uint32_t subset = 0; subset < (1u << present.size()); ++subset) {
    korvane::CpuFeatures keep;
    std::string names;
    for (size_t i = 0; i < present.size(); ++i) {
      if ((subset & (1u << i)) == 0) continue;
      keep.*present[i]->Field = true;
      names += std::string(" ") + present[i]->Name;
    }
    SCOPED_TRACE("features:" + (names.empty() ? std::string(" none") : names));
    MaskedCpu masked(keep);
    for (const auto& f : korvane::kCpuFeatureFields) {
      EXPECT_EQ(korvane::Cpu().*f.Field, keep.*f.Field) << f.Name;
    }

    std::vector<std::unique_ptr<THash>> owned;
    std::vector<THash*> together;
    for (Alg alg : kAllAlgs) {
      const std::string path = blocks::ActiveName(Info(alg).block);
      EXPECT_EQ(path, ExpectedPath(Info(alg).block, keep)) << Info(alg).name;
      owned.push_back(MakeHash(alg));
      together.push_back(owned.back().get());
      together.back()->Init();
      if (std::find(checked.begin(), checked.end(), std::pair(alg, path)) != checked.end()) {
        continue;
      }
      checked.emplace_back(alg, path);
      for (const Vector& v : kVectors) {
        if (v.alg == alg) CheckVector(v);
      }
    }
    // Pieces that start and end inside blocks, so every object takes a head
    // and a tail through its own buffer around the fused whole blocks.
    const size_t cuts[] = {0, 1, 500, message.size()};
    for (size_t i = 0; i + 1 < std::size(cuts); ++i) {
      UpdateTogether(together.data(), together.size(), message.data() + cuts[i],
                     static_cast<uint32_t>(cuts[i + 1] - cuts[i]));
    }
    for (size_t i = 0; i < together.size(); ++i) {
      std::array<uint8_t, 64> digest{};
      together[i]->Final(digest.data());
      EXPECT_EQ(DigestToHex(digest.data(), Info(kAllAlgs[i]).digestSize),
                Widen(PatternAnswer(kAllAlgs[i], message.size())))
          << Info(kAllAlgs[i]).name << " fed together";
    }
  }
}

const char* Expected(Alg alg, std::string_view text) {
  for (const Vector& v : kVectors) {
    if (v.alg == alg && v.message.kind == Message::kText && text == v.message.text) {
      return v.expected;
    }
  }
  return "";
}

std::wstring DigestOf(Alg alg, std::string_view msg) {
  auto hash = MakeHash(alg);
  std::array<uint8_t, 64> digest{};
  hash->Init();
  hash->UpdateStr(msg);
  hash->Final(digest.data());
  return DigestToHex(digest.data(), Info(alg).digestSize);
}

// Runs `call` and passes only when it raises EHash with the fixed message and
// leaves the object's state as it was.
void ExpectNotInitializedError(THash& hash, const std::function<void()>& call, const char* what) {
  SCOPED_TRACE(what);
  const HashState before = HashInspector::StateOf(hash);
  try {
    call();
    ADD_FAILURE() << "no exception";
  } catch (const EHash& e) {
    EXPECT_STREQ(e.what(), "Hash not initialized");
  }
  EXPECT_TRUE(HashInspector::StateOf(hash) == before) << "state changed";
}

TEST(HashState, UpdateAndFinalRaiseUnlessInitialized) {
  const std::string data = PatternBytes(100);
  for (Alg alg : kAllAlgs) {
    SCOPED_TRACE(Info(alg).name);
    auto hash = MakeHash(alg);
    std::array<uint8_t, 64> digest;
    digest.fill(0xCC);
    const auto update = [&] { hash->Update(data.data(), 5); };
    const auto updateNothing = [&] { hash->Update(data.data(), 0); };
    const auto final = [&] { hash->Final(digest.data()); };

    ExpectNotInitializedError(*hash, update, "Update after creation");
    ExpectNotInitializedError(*hash, updateNothing, "Update of 0 bytes after creation");
    ExpectNotInitializedError(
        *hash, [&] { hash->UpdateStr("abc"); }, "UpdateStr");
    ExpectNotInitializedError(*hash, final, "Final after creation");
    EXPECT_TRUE(std::all_of(digest.begin(), digest.end(), [](uint8_t b) { return b == 0xCC; }));

    hash->Init();
    hash->Update(data.data(), 70);
    hash->Final(digest.data());
    ExpectNotInitializedError(*hash, final, "second Final");
    ExpectNotInitializedError(*hash, update, "Update after Final");

    hash->Init();
    hash->Update(data.data(), 70);
    hash->Burn();
    EXPECT_FALSE(hash->Initialized());
    EXPECT_TRUE(WellFormed(*hash, Info(alg).blockSize)) << "after Burn";
    ExpectNotInitializedError(*hash, update, "Update after Burn");
  }
}

TEST(HashState, EmptyUpdateChangesNothing) {
  const std::string data = PatternBytes(70);
  for (Alg alg : kAllAlgs) {
    SCOPED_TRACE(Info(alg).name);
    auto hash = MakeHash(alg);
    hash->Init();
    hash->Update(data.data(), static_cast<uint32_t>(data.size()));
    const HashState before = HashInspector::StateOf(*hash);
    hash->Update(data.data(), 0);
    hash->Update(nullptr, 0);
    hash->UpdateStr("");
    EXPECT_TRUE(HashInspector::StateOf(*hash) == before);
  }
}

TEST(HashState, InitStartsAfreshInAnyState) {
  const std::string junk = PatternBytes(200);
  for (Alg alg : kAllAlgs) {
    SCOPED_TRACE(Info(alg).name);
    auto hash = MakeHash(alg);
    hash->Init();
    hash->Update(junk.data(), 77);
    hash->Init();
    hash->Init();
    hash->UpdateStr("abc");
    std::array<uint8_t, 64> digest{};
    hash->Final(digest.data());
    EXPECT_EQ(DigestToHex(digest.data(), Info(alg).digestSize), Widen(Expected(alg, "abc")));
  }
}

// Destroys an object that is still initialized inside storage the test owns,
// then looks at what the destructor left in its chaining words and buffer.
template <class T>
void ExpectDestructorClears(const char* name) {
  SCOPED_TRACE(name);
  alignas(T) unsigned char storage[sizeof(T)];
  T* hash = new (storage) T;
  hash->Init();
  const std::string data = PatternBytes(100);
  hash->UpdateStr(data);
  const HashInspector::Fields f = HashInspector::FieldsOf(*hash);
  const size_t bufferAt = f.buffer.data() - storage;
  const size_t chainAt = f.chain.data() - storage;
  const size_t bufferSize = f.buffer.size(), chainSize = f.chain.size();
  ASSERT_FALSE(AllZero(f.buffer));
  ASSERT_FALSE(AllZero(f.chain));
  hash->~T();
  EXPECT_TRUE(AllZero(std::span<const uint8_t>(storage + bufferAt, bufferSize)));
  EXPECT_TRUE(AllZero(std::span<const uint8_t>(storage + chainAt, chainSize)));
}

TEST(HashState, DestroyingAnInitializedObjectClearsIt) {
  ExpectDestructorClears<TMD5>("TMD5");
  ExpectDestructorClears<TSHA1>("TSHA1");
  ExpectDestructorClears<TSHA256>("TSHA256");
  ExpectDestructorClears<TSHA384>("TSHA384");
  ExpectDestructorClears<TSHA512>("TSHA512");
}

struct ClassAnswers {
  int id;
  const wchar_t* algorithm;
  int size;
  bool selfTest;
};

template <class T>
void ExpectAnswers(const ClassAnswers& want) {
  SCOPED_TRACE(testing::Message() << "id " << want.id << " size " << want.size);
  EXPECT_EQ(T::ClassGetId(), want.id);
  EXPECT_EQ(T::ClassGetAlgorithm(), want.algorithm);
  EXPECT_EQ(T::ClassGetHashSize(), want.size);
  EXPECT_EQ(T::ClassSelfTest(), want.selfTest);
  T object;
  const THash& hash = object;
  EXPECT_EQ(hash.GetId(), want.id);
  EXPECT_EQ(hash.GetAlgorithm(), want.algorithm);
  EXPECT_EQ(hash.GetHashSize(), want.size);
  EXPECT_EQ(hash.SelfTest(), want.selfTest);
  object.SetId(12345);
  object.SetAlgorithm(L"XYZ");
  object.SetHashSize(7);
  EXPECT_EQ(object.Id(), want.id);
  EXPECT_EQ(object.Algorithm(), want.algorithm);
  EXPECT_EQ(object.HashSize(), want.size);
  EXPECT_FALSE(object.Initialized());
}

TEST(HashClasses, AnswerForTheirClass) {
  ExpectAnswers<THash>({-1, L"", -1, false});
  ExpectAnswers<TSHA512Base>({-1, L"", -1, false});
  ExpectAnswers<TMD5>({16, L"MD5", 128, true});
  ExpectAnswers<TSHA1>({2, L"SHA1", 160, true});
  ExpectAnswers<TSHA256>({28, L"SHA256", 256, true});
  ExpectAnswers<TSHA384>({29, L"SHA384", 384, true});
  ExpectAnswers<TSHA512>({30, L"SHA512", 512, true});
}

TEST(HashClasses, AbstractClassesDoNothing) {
  std::array<uint8_t, 64> digest;
  digest.fill(0xCC);
  THash base;
  base.Init();
  EXPECT_FALSE(base.Initialized());
  base.Update("abc", 3);
  base.Final(digest.data());
  base.Burn();
  EXPECT_TRUE(std::all_of(digest.begin(), digest.end(), [](uint8_t b) { return b == 0xCC; }));

  TSHA512Base sha;
  sha.Init();
  EXPECT_FALSE(sha.Initialized());
  ExpectNotInitializedError(
      sha, [&] { sha.Update("abc", 3); }, "TSHA512Base::Update");
  sha.Final(digest.data());
  EXPECT_TRUE(std::all_of(digest.begin(), digest.end(), [](uint8_t b) { return b == 0xCC; }));
}

// Serves `data` to reads and records the size each read asks for; a read gets
// at most `cap` bytes.
class RecordingBuf : public std::streambuf {
 public:
  RecordingBuf(std::string data, size_t cap) : data_(std::move(data)), cap_(cap) {}
  const std::vector<std::streamsize>& requests() const { return requests_; }

 protected:
  std::streamsize xsgetn(char* s, std::streamsize n) override {
    requests_.push_back(n);
    const size_t count = std::min({static_cast<size_t>(n), cap_, data_.size() - at_});
    std::memcpy(s, data_.data() + at_, count);
    at_ += count;
    return static_cast<std::streamsize>(count);
  }

 private:
  std::string data_;
  size_t cap_;
  size_t at_ = 0;
  std::vector<std::streamsize> requests_;
};

TEST(HashFeeding, UpdateStreamReadsInPiecesOf8192) {
  struct Case {
    const char* what;
    size_t available;
    size_t cap;
    uint32_t size;
    std::vector<std::streamsize> reads;
    size_t hashed;
  };
  const size_t kAll = 1 << 20;
  const Case cases[] = {
      {"20000 bytes", 40000, kAll, 20000, {8192, 8192, 3616}, 20000},
      {"one whole piece", 40000, kAll, 8192, {8192}, 8192},
      {"less than a piece", 40000, kAll, 100, {100}, 100},
      {"nothing asked", 40000, kAll, 0, {}, 0},
      {"stream ends early", 10000, kAll, 20000, {8192, 8192}, 10000},
      {"short read is not retried", 40000, 5000, 20000, {8192}, 5000},
  };
  const std::string data = PatternBytes(40000);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingBuf buf(data.substr(0, c.available), c.cap);
    std::istream stream(&buf);
    TSHA256 hash;
    hash.Init();
    hash.UpdateStream(stream, c.size);
    std::array<uint8_t, 32> digest{};
    hash.Final(digest.data());
    EXPECT_EQ(buf.requests(), c.reads);
    EXPECT_EQ(DigestToHex(digest.data(), 32),
              DigestOf(kSha256, std::string_view(data).substr(0, c.hashed)));
  }
}

TEST(HashFeeding, UpdateStreamRaisesUnlessInitialized) {
  RecordingBuf buf(PatternBytes(100), 100);
  std::istream stream(&buf);
  TMD5 hash;
  EXPECT_THROW(hash.UpdateStream(stream, 100), EHash);
}

TEST(HashFeeding, StringsFeedTheirBytes) {
  struct Case {
    const char* what;
    std::wstring text;
    std::string bytes;
  };
  std::wstring longText;
  std::string longBytes;
  for (int i = 0; i < 1000; ++i) {
    const auto unit = static_cast<wchar_t>(0x20 + i * 37 % 0xD000);
    longText.push_back(unit);
    longBytes.push_back(static_cast<char>(unit & 0xFF));
    longBytes.push_back(static_cast<char>(unit >> 8));
  }
  const Case cases[] = {
      {"empty", L"", ""},
      {"ASCII", L"abc", std::string("a\0b\0c\0", 6)},
      {"beyond Latin-1", L"A\u00e9\u20ac", std::string("A\0\xe9\0\xac\x20", 6)},
      {"long", longText, longBytes},
  };
  for (Alg alg : {kMd5, kSha512}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << Info(alg).name << " " << c.what);
      auto hash = MakeHash(alg);
      std::array<uint8_t, 64> digest{};
      hash->Init();
      hash->UpdateUnicodeStr(c.text);
      hash->Final(digest.data());
      EXPECT_EQ(DigestToHex(digest.data(), Info(alg).digestSize), DigestOf(alg, c.bytes));
    }
  }
  // 8-bit strings go in as they are, an embedded NUL included.
  EXPECT_EQ(DigestOf(kMd5, std::string_view("a\0b", 3)), DigestOf(kMd5, std::string("a\0b", 3)));
  EXPECT_NE(DigestOf(kMd5, std::string_view("a\0b", 3)), DigestOf(kMd5, "a"));
}

TEST(DigestText, UppercaseTwoDigitsPerByte) {
  struct Case {
    std::vector<uint8_t> bytes;
    const wchar_t* text;
  };
  const Case cases[] = {
      {{}, L""},
      {{0x0F, 0xA0}, L"0FA0"},
      {{0x00}, L"00"},
      {{0xFF, 0x10, 0x09, 0xAB, 0xCD, 0xE7}, L"FF1009ABCDE7"},
      {{0xD4, 0x1D, 0x8C, 0xD9, 0x8F, 0x00, 0xB2, 0x04, 0xE9, 0x80, 0x09, 0x98, 0xEC, 0xF8, 0x42,
        0x7E},
       L"D41D8CD98F00B204E9800998ECF8427E"},
  };
  for (const Case& c : cases) EXPECT_EQ(DigestToHex(c.bytes.data(), c.bytes.size()), c.text);
}

struct Paths {
  blocks::Algo algo;
  const void* portable;
  const void* (*active)();
};

template <auto Active>
const void* ActiveAddress() {
  return reinterpret_cast<const void*>(Active());
}

TEST(BlockDispatch, ForcedChoiceIsWhatLaterObjectsGet) {
  const Paths paths[] = {
      {blocks::Algo::Md5, reinterpret_cast<const void*>(&blocks::Md5Portable),
       ActiveAddress<blocks::ActiveMd5>},
      {blocks::Algo::Sha1, reinterpret_cast<const void*>(&blocks::Sha1Portable),
       ActiveAddress<blocks::ActiveSha1>},
      {blocks::Algo::Sha256, reinterpret_cast<const void*>(&blocks::Sha256Portable),
       ActiveAddress<blocks::ActiveSha256>},
      {blocks::Algo::Sha512, reinterpret_cast<const void*>(&blocks::Sha512Portable),
       ActiveAddress<blocks::ActiveSha512>},
  };
  for (const Paths& p : paths) {
    SCOPED_TRACE(static_cast<int>(p.algo));
    const bool fast = blocks::AcceleratedAvailable(p.algo);
    ASSERT_TRUE(blocks::Force(p.algo, blocks::Impl::Portable));
    EXPECT_EQ(p.active(), p.portable);
    EXPECT_STREQ(blocks::ActiveName(p.algo), "portable");
    EXPECT_EQ(blocks::Force(p.algo, blocks::Impl::Accelerated), fast);
    EXPECT_EQ(p.active() != p.portable, fast);
    ASSERT_TRUE(blocks::Force(p.algo, blocks::Impl::Auto));
    EXPECT_EQ(p.active() != p.portable, fast) << "the automatic choice takes the fast path";
  }
}

// Messages past 2^29 bytes, where the bit count no longer fits 32 bits.
class LongMessages : public testing::Test {
 protected:
  static constexpr size_t kMiB = size_t(1) << 20;
  static constexpr size_t kGiant = (size_t(1) << 29) + kMiB + 13;

  static void SetUpTestSuite() {
    data_ = new std::vector<uint8_t>(kGiant);
    uint8_t* p = data_->data();
    for (size_t i = 0; i < 251; ++i) p[i] = static_cast<uint8_t>(i);
    for (size_t have = 251; have < kGiant; have *= 2) {
      std::memcpy(p + have, p, std::min(have, kGiant - have));
    }
  }
  static void TearDownTestSuite() {
    delete data_;
    data_ = nullptr;
  }

  static std::wstring Finish(THash& hash, size_t digestSize) {
    std::array<uint8_t, 64> digest{};
    hash.Final(digest.data());
    return DigestToHex(digest.data(), digestSize);
  }

  static std::vector<uint8_t>* data_;
};
std::vector<uint8_t>* LongMessages::data_ = nullptr;

TEST_F(LongMessages, Md5InOneCall) {
  TMD5 hash;
  hash.Init();
  hash.Update(data_->data(), static_cast<uint32_t>(kGiant));
  const HashState s = HashInspector::StateOf(hash);
  EXPECT_EQ(s.lenHi, 1u);
  EXPECT_EQ(s.lenLo, (kMiB + 13) * 8);
  EXPECT_EQ(Finish(hash, 16), L"E31D6F238D67C7BA18355980C57C5DCC");
}

TEST_F(LongMessages, Sha1InMiBPieces) {
  TSHA1 hash;
  hash.Init();
  for (size_t at = 0; at < kGiant; at += kMiB) {
    hash.Update(data_->data() + at, static_cast<uint32_t>(std::min(kMiB, kGiant - at)));
    if (at + kMiB == size_t(1) << 29) {
      const HashState s = HashInspector::StateOf(hash);
      EXPECT_EQ(s.lenHi, 1u) << "the low word carries into the high one";
      EXPECT_EQ(s.lenLo, 0u);
    }
  }
  EXPECT_EQ(Finish(hash, 20), L"B324D54555FC65CAE6FB95949EF1D401D6213913");
}

TEST_F(LongMessages, Sha256OfExactly2To29Bytes) {
  TSHA256 hash;
  hash.Init();
  hash.Update(data_->data(), uint32_t(1) << 29);
  const HashState s = HashInspector::StateOf(hash);
  EXPECT_EQ(s.lenHi, 1u);
  EXPECT_EQ(s.lenLo, 0u);
  EXPECT_EQ(Finish(hash, 32), L"C60CB63EC63C84DA84C258015F0B706DEEB33B703284BA3E8962421D25A2381C");
}

}  // namespace
