#pragma once
// "Ladix.INI", the suite's settings file in the program folder: one table of
// its keys - section, key, the group a key is saved with, its default and
// the values it allows - and the values those keys hold. Ladix reads and
// writes the file through workbench::LadixSettings; Grafel reads the same
// keys through the same table (curve::GrafelSettings), so no key and no
// default is written down twice.
//
// Reading follows platform::SettingsTable: a key missing from an existing
// file reads 0, and a value a row does not allow (the default capacity, the
// zoom, the link type, the comment rows, the log's days) becomes the row's
// default.

#include "platform/SettingsTable.h"

#include <array>
#include <cstdint>

namespace model {

struct LadixIniValues {
    static constexpr const char* kFileName = "Ladix.INI";

    // Groups of keys written together.
    enum Group : std::uint8_t {
        GroupInsSys = 0,      // [INSSYS] CODE, PLCTYPE
        GroupPlc = 1,         // [PLC] MEM
        GroupScale = 2,       // [SCALE] SEL, USER
        GroupNone = 3,        // nothing
        GroupConstant = 4,    // [CONSTANT] KHMODE
        GroupDownload = 5,    // [DOWNLOAD] VERIFY
        GroupColor = 6,       // [COLOR] the seven colours
        GroupCommType = 7,    // [COMM] TYPE
        GroupCommTimeout = 8, // [COMM] TIMEOUT
        GroupUart = 9,        // [UART] PORT, BAUDRATE, STOPBIT, DATABIT, PARITYBIT
        GroupDtu = 10,        // [DTU] MODIP, MODPORT
        GroupComment = 11,    // [COMMENT] RES, OUTPUT
        GroupSim = 12,        // [SIM] RUNHIDE, STOPSAVE
    };

    // Link types ([COMM] TYPE).
    static constexpr std::uint8_t kLinkSerial = 0;
    static constexpr std::uint8_t kLinkDtu = 1;

    // The colours in their fixed order (0x00BBGGRR values).
    enum Color : std::uint8_t {
        TextNormal,
        TextWatch,
        CursorNormal,
        BgNormal,
        BgNoTrans,
        BgErr,
        RemarkNormal
    };
    static constexpr std::array<std::int32_t, 7> kStandardColors = {0,        65280, 16711680, 16777215,
                                                                    12632256, 65535, 255};

    // The parameters of a serial line ([UART]).
    struct SerialParams {
        std::uint8_t port;
        int baud;
        std::uint8_t stopBits;
        std::uint8_t dataBits;
        std::uint8_t parity;
    };
    // Not keys of the file: the network link's fixed line, on the virtual
    // port its unit gives (255 until it gives one).
    static constexpr SerialParams kNetworkLink{255, 115200, 1, 7, 2};

    // Every value the table's defaults.
    LadixIniValues();

    // The keys, in the order the file is written when it is missing.
    static const platform::SettingsTable<LadixIniValues>& Table();

    // [INSSYS]
    std::uint16_t insSysCode{};
    std::uint16_t plcType{};
    // [PLC]
    std::uint16_t defaultCapacity{};
    // [SCALE]
    std::uint8_t scaleSel{};
    std::uint8_t scaleUser{};
    // [CONSTANT]
    std::uint8_t constMode{};
    // [DOWNLOAD]
    int downloadVerify{};
    // [COLOR]
    std::array<std::int32_t, 7> colors{};
    // [COMM]
    std::uint8_t commType{};
    int commTimeout{};
    // [UART]
    SerialParams uart{};
    // [DTU]
    std::uint32_t dtuAddress{};
    std::uint16_t dtuPort{};
    // [COMMENT]
    std::uint8_t deviceCommentRows{};
    std::uint8_t outputCommentRows{};
    // [SIM]
    int simRunHide{};
    int simStopSave{};
    // [LOG]
    int logUpload{};
    int logTypeMask{};
    std::uint8_t logKeepDays{};
};

} // namespace model
