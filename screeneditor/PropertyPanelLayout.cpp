/*
 * Holds the property panel as constant tables and hands out references into them by control id,
 * panel kind or key function. One table describes each control once, and the placement tables
 * refer to it by id alone, so an id that is placed needs an entry there too. The caller puts a
 * full panel together: PositionBlock for kinds 0 to 6, then KindSet, then for kind 3 the
 * KeyFunctionSet of the current function. The tables do not change once built, so a returned
 * reference stays valid while the program runs.
 */
#include "screeneditor/PropertyPanelLayout.h"

#include <algorithm>
#include <stdexcept>

namespace vyra {

namespace {

using T = ControlType;

// Builds the control table in creation order. The ids do not ascend, so a lookup has to scan
// rather than bisect. Radios of one group stand next to each other and each carries the id of the
// group's first radio: 1097, 1098 and 1099 all carry 1096, as does 1096 itself. A new radio needs
// this fourth value, because leaving it out gives 0, which marks a control that is no radio.
std::vector<PanelControl> MakeControls()
{
    // Captions are escaped GBK bytes, so they do not depend on the encoding the compiler assumes
    // for the source. A hex escape swallows every hex digit after it, which is why captions with a
    // digit right behind an escape are split into two literals: \xac followed directly by 1 would
    // be read as the single escape \xac1, too large for a char. The O of ON ends an escape by
    // itself, but a letter from A to F would not.
    std::vector<PanelControl> c = {
        // Group boxes first, so the controls inside are drawn over them.
        {1009, T::kGroup, "\xd7\xf8\xb1\xea"},                          // 坐标
        {1018, T::kGroup, "\xd7\xd6\xcc\xe5"},                          // 字体
        {1030, T::kGroup, "\xd7\xca\xd4\xb4"},                          // 资源
        {1042, T::kGroup, "\xcf\xd4\xca\xbe"},                          // 显示
        {1043, T::kGroup, "\xbf\xd8\xd6\xc6"},                          // 控制
        {1095, T::kGroup, "\xd0\xd0\xce\xaa"},                          // 行为
        {1010, T::kLabel, "X:"},                                        //
        {1011, T::kLabel, "Y:"},                                        //
        {1014, T::kLabel, "\xbf\xed:"},                                 // 宽:
        {1015, T::kLabel, "\xb8\xdf:"},                                 // 高:
        {1019, T::kLabel, "\xd7\xd6\xcc\xe5:"},                         // 字体:
        {1021, T::kLabel, "\xbf\xed:"},                                 // 宽:
        {1023, T::kLabel, "\xb8\xdf:"},                                 // 高:
        {1031, T::kLabel, "\xc0\xe0\xd0\xcd:"},                         // 类型:
        {1034, T::kLabel, "\xb5\xd8\xd6\xb7:"},                         // 地址:
        {1036, T::kLabel, "\xb8\xf6\xca\xfd:"},                         // 个数:
        {1044, T::kLabel, "\xc4\xa3\xca\xbd:"},                         // 模式:
        {1048, T::kLabel, "\xce\xbb\xca\xfd:"},                         // 位数:
        {1050, T::kLabel, "\xd0\xa1\xca\xfd\xce\xbb:"},                 // 小数位:
        {1056, T::kLabel, "\xca\xe4\xc8\xeb\xc9\xcf\xcf\xde:"},         // 输入上限:
        {1057, T::kLabel, "\xca\xe4\xc8\xeb\xcf\xc2\xcf\xde:"},         // 输入下限:
        {1060, T::kLabel, "\xb9\xa4\xb3\xcc\xc1\xbf\xc9\xcf\xcf\xde:"}, // 工程量上限:
        {1061, T::kLabel, "\xb9\xa4\xb3\xcc\xc1\xbf\xcf\xc2\xcf\xde:"}, // 工程量下限:
        {1064, T::kLabel,
         "\xd6\xb8\xca\xbe\xb5\xc6\xd7\xb4\xcc\xac"
         "1:"}, // 指示灯状态1:
        {1065, T::kLabel,
         "\xd6\xb8\xca\xbe\xb5\xc6\xd7\xb4\xcc\xac"
         "0:"},                                                 // 指示灯状态0:
        {1071, T::kLabel, "\xb7\xbd\xcf\xf2:"},                 // 方向:
        {1072, T::kLabel, "\xc2\xfa\xbf\xcc\xb6\xc8\xd6\xb5:"}, // 满刻度值:
        {1073, T::kLabel, "\xc1\xe3\xbf\xcc\xb6\xc8\xd6\xb5:"}, // 零刻度值:
        {1074, T::kLabel, "\xca\xfd\xbe\xdd\xb2\xc9\xbc\xaf:"}, // 数据采集:
        {1076, T::kLabel, "\xb5\xe3"},                          // 点
        {1077, T::kLabel, "\xb2\xc9\xd1\xf9\xbc\xe4\xb8\xf4:"}, // 采样间隔:
        {1078, T::kLabel, "\xc3\xeb"},                          // 秒
        {1080, T::kLabel, "\xbb\xad\xc3\xe6\xc3\xe8\xca\xf6:"}, // 画面描述:
        {1082, T::kLabel,
         "\xb0\xb4\xa1\xb0\xa1\xc4\xa1\xb1\xbc\xfc\xd6\xc1\xbb\xad\xc3\xe6\xba\xc5:"}, // 按“∧”键至画面号:
        {1084, T::kLabel,
         "\xb0\xb4\xa1\xb0\xa1\xc5\xa1\xb1\xbc\xfc\xd6\xc1\xbb\xad\xc3\xe6\xba\xc5:"}, // 按“∨”键至画面号:
        {1086, T::kLabel, "\xb0\xb4\xbc\xfc\xd1\xa1\xd4\xf1:"},                        // 按键选择:
        {1094, T::kLabel, "\xb9\xa6\xc4\xdc\xd1\xa1\xd4\xf1:"},                        // 功能选择:
        {1100, T::kLabel, "\xc9\xe8\xb6\xa8\xca\xfd\xd6\xb5:"},                        // 设定数值:
        {1104, T::kLabel, "\xcc\xf8\xd7\xaa\xd6\xc1:"},                                // 跳转至:
        {1253, T::kLabel, "\xd0\xc5\xcf\xa2\xc9\xe8\xb6\xa8:"},                        // 信息设定:
        {1012, T::kEdit, ""},
        {1013, T::kEdit, ""},
        {1016, T::kEdit, ""},
        {1017, T::kEdit, ""},
        {1027, T::kEdit, ""},
        {1035, T::kEdit, ""},
        {1049, T::kEdit, ""},
        {1051, T::kEdit, ""},
        {1058, T::kEdit, ""},
        {1059, T::kEdit, ""},
        {1062, T::kEdit, ""},
        {1063, T::kEdit, ""},
        {1075, T::kEdit, ""},
        {1079, T::kEdit, ""},
        {1081, T::kEdit, ""},
        {1101, T::kEdit, ""},
        {1107, T::kEdit, ""},
        // The two screens of the arrow keys are typed in, with their range
        // checked, so they are ordinary edits.
        {1083, T::kEdit, ""},
        {1085, T::kEdit, ""},
        {1066, T::kReadOnlyEdit, ""},
        {1067, T::kReadOnlyEdit, ""},
        {1020, T::kChoice, ""},
        {1022, T::kChoice, ""},
        {1024, T::kChoice, ""},
        {1032, T::kChoice, ""},
        {1033, T::kChoice, ""},
        {1037, T::kChoice, ""},
        {1055, T::kChoice, ""},
        {1070, T::kChoice, ""},
        {1088, T::kChoice, ""},
        {1038, T::kStateList, ""},
        {1029, T::kButton, "\xcc\xed\xbc\xd3\xce\xbb\xcd\xbc"}, // 添加位图
        {1039, T::kButton, "\xb0\xb4\xbc\xfc\xd1\xf9\xca\xbd"}, // 按键样式
        {1068, T::kButton,
         "\xd7\xb4\xcc\xac"
         "1\xd1\xf9\xca\xbd\xc9\xe8\xb6\xa8"}, // 状态1样式设定
        {1069, T::kButton,
         "\xd7\xb4\xcc\xac"
         "0\xd1\xf9\xca\xbd\xc9\xe8\xb6\xa8"},               // 状态0样式设定
        {1262, T::kButton, "\xc9\xe8\xd6\xc3"},              // 设置
        {1045, T::kRadio, "\xca\xae\xbd\xf8\xd6\xc6", 1045}, // 十进制
        {1046, T::kRadio, "HEX/BCD", 1045},
        {1089, T::kRadio, "\xc9\xe8\xb6\xa8\xcf\xdf\xc8\xa6", 1089},         // 设定线圈
        {1090, T::kRadio, "\xc9\xe8\xb6\xa8\xbc\xc4\xb4\xe6\xc6\xf7", 1089}, // 设定寄存器
        {1091, T::kRadio, "\xbb\xad\xc3\xe6\xcc\xf8\xd7\xaa", 1089},         // 画面跳转
        {1092, T::kRadio, "\xc5\xe4\xb7\xbd\xb4\xa6\xc0\xed", 1089},         // 配方处理
        {1096, T::kRadio, "\xc9\xe8\xb6\xa8ON", 1096},                       // 设定ON
        {1097, T::kRadio, "\xc9\xe8\xb6\xa8OFF", 1096},                      // 设定OFF
        {1098, T::kRadio, "\xc8\xa1\xb7\xb4", 1096},                         // 取反
        {1099, T::kRadio, "\xcb\xb2\xca\xb1ON", 1096},                       // 瞬时ON
        {1102, T::kRadio, "\xc5\xe4\xb7\xbd\xc9\xcf\xb4\xab", 1102},         // 配方上传
        {1103, T::kRadio, "\xc5\xe4\xb7\xbd\xcf\xc2\xb4\xab", 1102},         // 配方下传
        {1105, T::kRadio, "\xbb\xad\xc3\xe6", 1105},                         // 画面
        {1106, T::kRadio, "\xb1\xa8\xbe\xaf\xbb\xad\xc3\xe6", 1105},         // 报警画面
        {1047, T::kCheck, "\xd3\xd0\xb7\xfb\xba\xc5\xca\xfd"},               // 有符号数
        {1052, T::kCheck, "\xc9\xe8\xb6\xa8"},                               // 设定
        {1053, T::kCheck, "\xbc\xd3\xc3\xdc"},                               // 加密
        {1054, T::kCheck, "\xc9\xcf\xcf\xc2\xcf\xde"},                       // 上下限
        {1093, T::kCheck, "\xd2\xfe\xd0\xce"},                               // 隐形
        {1260, T::kCheck, "\xb7\xb4\xcf\xe0\xcf\xd4\xca\xbe"},               // 反相显示
        {1261, T::kCheck, "\xca\xb8\xc1\xbf"},                               // 矢量
    };
    return c;
}

// The font group and its lists as kinds 1 and 2 place them differ only in
// a few widths; each kind's row is kept whole so it reads as one panel.
const std::vector<std::vector<PlacedControl>> kKindSets = {
    // 0 static information
    {{1018, {97, 17, 333, 80}},
     {1019, {110, 50, 30, 14}},
     {1020, {143, 46, 50, 80}},
     {1021, {206, 50, 30, 14}},
     {1022, {226, 46, 36, 80}},
     {1023, {278, 50, 30, 14}},
     {1024, {300, 46, 36, 80}},
     {1261, {350, 48, 40, 14}},
     {1262, {392, 43, 32, 25}},
     {1042, {8, 100, 422, 130}},
     {1253, {18, 143, 60, 14}},
     {1027, {80, 140, 340, 18}},
     {1029, {356, 175, 65, 25}},
     {1260, {280, 175, 65, 25}}},
    // 1 dynamic information
    {{1030, {97, 17, 333, 38}},
     {1031, {110, 33, 30, 14}},
     {1032, {143, 29, 40, 80}},
     {1034, {227, 33, 30, 14}},
     {1035, {260, 29, 30, 18}},
     {1018, {97, 59, 333, 38}},
     {1019, {110, 75, 30, 14}},
     {1020, {143, 71, 50, 80}},
     {1021, {206, 75, 30, 14}},
     {1022, {226, 72, 36, 80}},
     {1023, {278, 75, 30, 14}},
     {1024, {300, 72, 36, 80}},
     {1261, {350, 74, 40, 14}},
     {1262, {392, 69, 32, 25}},
     {1042, {8, 100, 422, 130}},
     {1253, {18, 123, 60, 14}},
     {1038, {80, 122, 340, 65}},
     {1029, {356, 195, 65, 25}},
     {1260, {280, 195, 65, 25}}},
    // 2 data display
    {{1030, {97, 17, 333, 38}},  {1031, {110, 33, 30, 14}},  {1032, {143, 29, 40, 80}},
     {1034, {227, 33, 30, 14}},  {1035, {260, 29, 30, 18}},  {1036, {335, 33, 30, 14}},
     {1037, {368, 29, 40, 14}},  {1018, {97, 59, 333, 38}},  {1019, {110, 75, 30, 14}},
     {1020, {143, 71, 60, 80}},  {1021, {227, 75, 30, 14}},  {1022, {260, 72, 50, 80}},
     {1023, {335, 75, 30, 14}},  {1024, {368, 71, 50, 80}},  {1042, {8, 100, 120, 130}},
     {1044, {23, 120, 30, 14}},  {1045, {56, 117, 70, 20}},  {1046, {56, 136, 70, 20}},
     {1047, {23, 158, 70, 20}},  {1048, {23, 184, 30, 14}},  {1049, {56, 181, 25, 18}},
     {1050, {23, 208, 45, 14}},  {1051, {68, 205, 25, 18}},  {1043, {137, 100, 293, 130}},
     {1052, {152, 120, 70, 20}}, {1053, {152, 145, 70, 20}}, {1054, {152, 170, 70, 20}},
     {1055, {152, 198, 80, 14}}, {1056, {260, 123, 55, 14}}, {1058, {318, 120, 90, 18}},
     {1057, {260, 148, 55, 14}}, {1059, {318, 145, 90, 18}}, {1060, {248, 173, 70, 14}},
     {1062, {318, 170, 90, 18}}, {1061, {248, 201, 70, 14}}, {1063, {318, 198, 90, 18}}},
    // 3 function key; 1095's place comes from the key function
    {{1042, {8, 100, 80, 130}},
     {1086, {18, 130, 60, 14}},
     {1088, {18, 150, 60, 60}},
     {1039, {16, 190, 65, 25}},
     {1043, {97, 100, 333, 130}},
     {1093, {112, 125, 70, 20}},
     {1053, {200, 125, 70, 20}},
     {1094, {112, 163, 55, 14}},
     {1089, {175, 160, 70, 20}},
     {1090, {270, 160, 80, 20}},
     {1091, {175, 190, 70, 20}},
     {1092, {270, 190, 70, 20}},
     {1095, {97, 17, 333, 80}}},
    // 4 lamp
    {{1030, {97, 17, 333, 80}},
     {1031, {110, 50, 30, 14}},
     {1033, {143, 46, 40, 80}},
     {1034, {227, 50, 30, 14}},
     {1035, {260, 47, 30, 18}},
     {1042, {8, 100, 422, 130}},
     {1065, {50, 138, 80, 14}},
     {1064, {50, 188, 80, 14}},
     {1067, {135, 135, 50, 18}},
     {1066, {135, 185, 50, 18}},
     {1069, {200, 134, 100, 20}},
     {1068, {200, 184, 100, 20}}},
    // 5 bar graph
    {{1030, {97, 17, 333, 80}},  {1031, {110, 50, 30, 14}},  {1032, {143, 46, 40, 80}},
     {1034, {227, 50, 30, 14}},  {1035, {260, 47, 30, 18}},  {1036, {335, 50, 30, 14}},
     {1037, {368, 46, 40, 14}},  {1042, {8, 100, 120, 130}}, {1014, {21, 128, 18, 14}},
     {1016, {43, 125, 30, 18}},  {1015, {21, 163, 18, 14}},  {1017, {43, 160, 30, 18}},
     {1071, {21, 198, 30, 14}},  {1070, {55, 195, 60, 80}},  {1043, {137, 100, 293, 130}},
     {1047, {152, 137, 70, 20}}, {1072, {250, 140, 55, 14}}, {1058, {308, 137, 90, 18}},
     {1073, {250, 183, 55, 14}}, {1059, {308, 180, 90, 18}}},
    // 6 trend graph
    {{1030, {97, 17, 333, 80}},   {1031, {110, 50, 30, 14}},  {1032, {143, 46, 40, 80}},
     {1034, {227, 50, 30, 14}},   {1035, {260, 47, 30, 18}},  {1036, {335, 50, 30, 14}},
     {1037, {368, 46, 40, 14}},   {1042, {8, 100, 80, 130}},  {1014, {21, 138, 18, 14}},
     {1016, {43, 135, 30, 18}},   {1015, {21, 183, 18, 14}},  {1017, {43, 180, 30, 18}},
     {1043, {97, 100, 333, 130}}, {1047, {112, 127, 70, 20}}, {1072, {210, 130, 55, 14}},
     {1058, {268, 127, 90, 18}},  {1073, {210, 160, 55, 14}}, {1059, {268, 157, 90, 18}},
     {1074, {110, 195, 55, 14}},  {1076, {205, 195, 15, 14}}, {1075, {168, 192, 30, 18}},
     {1077, {260, 195, 55, 14}},  {1078, {355, 195, 15, 14}}, {1079, {318, 192, 30, 18}}},
    // 7 screen properties
    {{1080, {50, 70, 55, 14}},
     {1081, {110, 67, 250, 18}},
     {1082, {50, 120, 120, 14}},
     {1083, {170, 117, 30, 18}},
     {1084, {50, 160, 120, 14}},
     {1085, {170, 157, 30, 18}}},
};

// Indexed by key function, in the order of the radios 1089 to 1092, so 1091 (screen jump) goes
// with row 2. Rows 0 and 1 put the lists 1033 and 1032 on the same rectangle, so only one of them
// may be visible at a time. Controls of the previous function that the new row lacks have to be
// hidden: going from row 0 to row 3 would otherwise leave 1096 to 1099 standing among the recipe
// radios.
const std::vector<std::vector<PlacedControl>> kKeyFunctionSets = {
    // 0 set coil
    {{1030, {97, 17, 333, 38}},
     {1031, {110, 33, 30, 14}},
     {1033, {143, 29, 40, 80}},
     {1034, {227, 33, 30, 14}},
     {1035, {260, 30, 30, 18}},
     {1095, {97, 59, 333, 38}},
     {1096, {110, 75, 70, 20}},
     {1097, {190, 75, 70, 20}},
     {1098, {270, 75, 70, 20}},
     {1099, {350, 75, 70, 20}}},
    // 1 set register
    {{1030, {97, 17, 333, 38}},
     {1031, {110, 33, 30, 14}},
     {1032, {143, 29, 40, 80}},
     {1034, {227, 33, 30, 14}},
     {1035, {260, 30, 30, 18}},
     {1095, {97, 59, 333, 38}},
     {1100, {130, 75, 55, 14}},
     {1101, {190, 72, 45, 18}}},
    // 2 screen jump
    {{1095, {97, 17, 333, 80}},
     {1104, {130, 40, 55, 14}},
     {1105, {195, 37, 45, 20}},
     {1106, {195, 65, 70, 20}},
     {1107, {245, 37, 30, 18}}},
    // 3 recipe
    {{1095, {97, 17, 333, 80}}, {1102, {120, 52, 70, 20}}, {1103, {240, 52, 70, 20}}},
};

} // namespace

// The order of the result matters to whoever creates the controls, since the group boxes have to
// come before what is drawn over them.
const std::vector<PanelControl>& PropertyPanelLayout::Controls()
{
    // Built on the first call and shared by later ones. Control returns references to elements of
    // this vector, so it must stay const and static; a local copy would leave them dangling.
    static const std::vector<PanelControl> controls = MakeControls();
    return controls;
}

// Finds a control by scanning the whole table, which is short enough for that.
const PanelControl& PropertyPanelLayout::Control(int id)
{
    const auto& all = Controls();
    // The scan stops at the first match, so a second entry with the same id would never be found
    // here, although it would still be in the list that Controls returns.
    const auto it = std::find_if(all.begin(), all.end(), [id](const PanelControl& c) { return c.id == id; });
    // The panel's own group box, 1006, has an id constant but no entry in the table, so asking for
    // it ends here as well.
    if (it == all.end())
        throw std::out_of_range("PropertyPanelLayout::Control: no such control");
    return *it;
}

// The text is GBK, so its size counts bytes and not characters: the caption of kind 0 has six
// characters and a size of 12. Code that shows it through a Unicode interface has to convert it
// first.
const std::string& PropertyPanelLayout::Caption(int kind)
{
    // The order is the panel kind's number and must match the rows of kKindSets; entry 7 belongs
    // to kScreenKind. A new kind needs an entry in both tables.
    static const std::vector<std::string> captions = {
        "\xbe\xb2\xcc\xac\xd0\xc5\xcf\xa2\xca\xf4\xd0\xd4", // 静态信息属性
        "\xb6\xaf\xcc\xac\xd0\xc5\xcf\xa2\xca\xf4\xd0\xd4", // 动态信息属性
        "\xca\xfd\xbe\xdd\xcf\xd4\xca\xbe\xca\xf4\xd0\xd4", // 数据显示属性
        "\xb9\xa6\xc4\xdc\xb0\xb4\xbc\xfc\xca\xf4\xd0\xd4", // 功能按键属性
        "\xd6\xb8\xca\xbe\xb5\xc6\xca\xf4\xd0\xd4",         // 指示灯属性
        "\xd6\xf9\xd7\xb4\xcd\xbc\xca\xf4\xd0\xd4",         // 柱状图属性
        "\xc7\xf7\xca\xc6\xcd\xbc\xca\xf4\xd0\xd4",         // 趋势图属性
        "\xbb\xad\xc3\xe6\xca\xf4\xd0\xd4",                 // 画面属性
    };
    // A negative kind becomes a huge index in the cast, so at() throws std::out_of_range for -1
    // just as it does for 8.
    return captions.at(static_cast<std::size_t>(kind));
}

// Kept apart from the kind sets because its place is the same for kinds 0 to 6. It takes up x 8 to
// 88 and y 17 to 97; those sets leave this area free, with their upper groups starting at x 97 and
// their lower ones at y 100. Kind 7 puts its own label 1080 at x 50, y 70, inside that area, so
// the block must be hidden there.
const std::vector<PlacedControl>& PropertyPanelLayout::PositionBlock()
{
    // Edits are 18 pixels high and labels 14, so each edit starts 3 pixels above its label to line
    // up with it: the X label is at y 40 and its edit at y 37.
    static const std::vector<PlacedControl> block = {{1009, {8, 17, 80, 80}},
                                                     {1010, {23, 40, 18, 14}},
                                                     {1011, {23, 70, 18, 14}},
                                                     {1012, {43, 37, 30, 18}},
                                                     {1013, {43, 67, 30, 18}}};
    return block;
}

// The same control can have another rectangle in another kind: the address edit 1035 is at y 29 in
// kinds 1 and 2 but at y 47 in kinds 4 to 6. Its place therefore has to be set again on each
// change of kind, besides hiding what the new set does not list.
const std::vector<PlacedControl>& PropertyPanelLayout::KindSet(int kind)
{
    // The table is a namespace-level object filled during program start-up, unlike the
    // function-local tables that are built on first use, so this must not be called from the
    // initializer of a static object in another source file. A kind outside 0 to 7 throws
    // std::out_of_range.
    return kKindSets.at(static_cast<std::size_t>(kind));
}

// Applied after the set of kind 3, because both contain 1095 and the rectangle given here has to
// win. For function 0 the group moves from y 17, height 80, to y 59, height 38, which makes room
// for the resource group 1030 above it; functions 2 and 3 have no resource group and keep the full
// height.
const std::vector<PlacedControl>& PropertyPanelLayout::KeyFunctionSet(int function)
{
    // Throws std::out_of_range outside 0 to 3, and has the same start-up condition as KindSet.
    return kKeyFunctionSets.at(static_cast<std::size_t>(function));
}

// An item's position in its list is what a selection yields, so inserting or reordering items
// changes the meaning of positions already in use. An unknown id is no error here, unlike in
// Control.
const std::vector<std::string>& PropertyPanelLayout::FixedItems(int id)
{
    static const std::vector<std::string> none;
    // These are the names shown to the user. FaceName maps the same positions 0 to 3 to the names
    // used for drawing, so a change in order or number has to be made in both places.
    static const std::vector<std::string> faces = {"\xcb\xce\xcc\xe5", "\xba\xda\xcc\xe5", "\xbf\xac\xcc\xe5",
                                                   "\xc1\xa5\xca\xe9"}; // 宋体 黑体 楷体 隶书
    // Position n holds the size 4 * (n + 1): position 2 is 12 and position 7 is 32. Character
    // width and height share this one list.
    static const std::vector<std::string> sizes = {"4", "8", "12", "16", "20", "24", "28", "32"};
    static const std::vector<std::string> count = {"1", "2"};
    static const std::vector<std::string> mode = {"\xd4\xad\xca\xbc\xca\xfd\xbe\xdd"}; // 原始数据
    static const std::vector<std::string> direction = {"\xcf\xf2\xc9\xcf", "\xcf\xf2\xcf\xc2",
                                                       "\xcf\xf2\xd7\xf3",
                                                       "\xcf\xf2\xd3\xd2"}; // 向上 向下 向左 向右
    switch (id) {
    case ctl::kFace:
        return faces;
    case ctl::kCharWidth:
    case ctl::kCharHeight:
        return sizes;
    case ctl::kCount:
        return count;
    case ctl::kMode:
        return mode;
    case ctl::kDirection:
        return direction;
    // Reached by the lists 1032, 1033 and 1088, and equally by ids that are not lists, so an empty
    // result does not tell the two apart.
    default:
        return none;
    }
}

// Separate from FixedItems because the name to draw with can differ from the one shown, as it does
// for position 2. The result is GBK, like the captions.
std::string PropertyPanelLayout::FaceName(int face)
{
    switch (face) {
    case 0:
        return "\xcb\xce\xcc\xe5";
    case 1:
        return "\xba\xda\xcc\xe5";
    case 2:
        return "\xbf\xac\xcc\xe5_GB2312";
    case 3:
        return "\xc1\xa5\xca\xe9";
    // A position such as -1, for no selection, gives an empty name instead of an exception, so the
    // caller has to handle an empty face before creating a font from it.
    default:
        return {};
    }
}

} // namespace vyra
