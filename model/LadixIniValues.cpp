#include "model/LadixIniValues.h"

namespace model {

namespace {

// The program capacities a project can have, in steps.
constexpr int kCapacities[] = {2000, 4000, 8000, 16000};

} // namespace

const platform::SettingsTable<LadixIniValues>& LadixIniValues::Table()
{
    using Row = platform::SettingRow<LadixIniValues>;
    using Ref = platform::SettingRef;
    constexpr int kNever = Row::kNoGroup; // written only when the file is made
    // In the order the file is written when it is missing. Keys whose valid
    // values exclude 0 (capacity, zoom, comment rows) carry their range, so
    // a missing key takes the default there; the link type falls back to the
    // serial port; the log keeps a week whatever the file says.
    static constexpr Row kRows[] = {
        Row("INSSYS", "CODE", GroupInsSys, 0, [](LadixIniValues& v) -> Ref { return v.insSysCode; }),
        Row("INSSYS", "PLCTYPE", GroupInsSys, 0, [](LadixIniValues& v) -> Ref { return v.plcType; }),
        Row("PLC", "MEM", GroupPlc, 8000, [](LadixIniValues& v) -> Ref { return v.defaultCapacity; })
            .OneOf(kCapacities),
        Row("SCALE", "SEL", GroupScale, 2, [](LadixIniValues& v) -> Ref { return v.scaleSel; }).Range(0, 5),
        Row("SCALE", "USER", GroupScale, 100, [](LadixIniValues& v) -> Ref { return v.scaleUser; })
            .Range(50, 150),
        // The constant radix is set by the program before the file is read.
        Row("CONSTANT", "KHMODE", GroupConstant, 0, [](LadixIniValues& v) -> Ref { return v.constMode; })
            .KeptByDefaults(),
        Row("DOWNLOAD", "VERIFY", GroupDownload, 1,
            [](LadixIniValues& v) { return Ref::Flag(v.downloadVerify); }),
        Row("COLOR", "TEXTNORMAL", GroupColor, kStandardColors[TextNormal],
            [](LadixIniValues& v) -> Ref { return v.colors[TextNormal]; }),
        Row("COLOR", "TEXTWATCH", GroupColor, kStandardColors[TextWatch],
            [](LadixIniValues& v) -> Ref { return v.colors[TextWatch]; }),
        Row("COLOR", "CURSORNORMAL", GroupColor, kStandardColors[CursorNormal],
            [](LadixIniValues& v) -> Ref { return v.colors[CursorNormal]; }),
        Row("COLOR", "BGNORMAL", GroupColor, kStandardColors[BgNormal],
            [](LadixIniValues& v) -> Ref { return v.colors[BgNormal]; }),
        Row("COLOR", "BGNOTRANS", GroupColor, kStandardColors[BgNoTrans],
            [](LadixIniValues& v) -> Ref { return v.colors[BgNoTrans]; }),
        Row("COLOR", "BGERR", GroupColor, kStandardColors[BgErr],
            [](LadixIniValues& v) -> Ref { return v.colors[BgErr]; }),
        Row("COLOR", "REMARKNORMAL", GroupColor, kStandardColors[RemarkNormal],
            [](LadixIniValues& v) -> Ref { return v.colors[RemarkNormal]; }),
        Row("COMM", "TYPE", GroupCommType, kLinkSerial, [](LadixIniValues& v) -> Ref { return v.commType; })
            .Range(kLinkSerial, kLinkDtu),
        Row("COMM", "TIMEOUT", GroupCommTimeout, 10000,
            [](LadixIniValues& v) -> Ref { return v.commTimeout; }),
        Row("UART", "PORT", GroupUart, 1, [](LadixIniValues& v) -> Ref { return v.uart.port; }),
        Row("UART", "BAUDRATE", GroupUart, 9600, [](LadixIniValues& v) -> Ref { return v.uart.baud; }),
        Row("UART", "STOPBIT", GroupUart, 1, [](LadixIniValues& v) -> Ref { return v.uart.stopBits; }),
        Row("UART", "DATABIT", GroupUart, 7, [](LadixIniValues& v) -> Ref { return v.uart.dataBits; }),
        Row("UART", "PARITYBIT", GroupUart, 2, [](LadixIniValues& v) -> Ref { return v.uart.parity; }),
        // The network module's address and port are set by the program too.
        Row("DTU", "MODIP", GroupDtu, 0, [](LadixIniValues& v) -> Ref { return v.dtuAddress; })
            .KeptByDefaults(),
        Row("DTU", "MODPORT", GroupDtu, 10000, [](LadixIniValues& v) -> Ref { return v.dtuPort; })
            .KeptByDefaults(),
        Row("COMMENT", "RES", GroupComment, 3, [](LadixIniValues& v) -> Ref { return v.deviceCommentRows; })
            .Range(1, 3),
        Row("COMMENT", "OUTPUT", GroupComment, 4,
            [](LadixIniValues& v) -> Ref { return v.outputCommentRows; })
            .Range(1, 4),
        Row("SIM", "RUNHIDE", GroupSim, 0, [](LadixIniValues& v) -> Ref { return v.simRunHide; }),
        Row("SIM", "STOPSAVE", GroupSim, 0, [](LadixIniValues& v) -> Ref { return v.simStopSave; }),
        Row("LOG", "UPLOAD", kNever, 1, [](LadixIniValues& v) -> Ref { return v.logUpload; }),
        Row("LOG", "TYPE", kNever, 7, [](LadixIniValues& v) -> Ref { return v.logTypeMask; }),
        Row("LOG", "DAY", kNever, 7, [](LadixIniValues& v) -> Ref { return v.logKeepDays; }).Range(7, 7),
    };
    static constexpr platform::SettingsTable<LadixIniValues> kTable{kRows};
    return kTable;
}

LadixIniValues::LadixIniValues()
{
    Table().SetDefaults(*this, false);
}

} // namespace model
