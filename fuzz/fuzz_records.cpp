// The readers of general.cfg and display.cfg over any bytes: a write of what
// was read reads back the same settings, and writing those again gives the
// same bytes.

#include "FuzzCheck.h"

#include "settings/SettingsRecords.h"

namespace {

// Compares all six style fields, since a loss in any one of them has to fail the round trip.
bool SameStyle(const DisplayStyle& a, const DisplayStyle& b)
{
    return a.BackColor == b.BackColor && a.ForeColor == b.ForeColor && a.FontName == b.FontName
           && a.FontSize == b.FontSize && a.FontBold == b.FontBold && a.FontItalic == b.FontItalic;
}

bool SameDisplay(const DisplaySettings& a, const DisplaySettings& b)
{
    return SameStyle(a.Navigation, b.Navigation) && SameStyle(a.Passage, b.Passage) && SameStyle(a.Title, b.Title)
           && a.RightClickColor == b.RightClickColor;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);

    // The defaults go in first because the checks below run even when the decode refuses the
    // input. With 3 bytes generalRead is false, yet general is still written and read back.
    GeneralSettings general = DefaultGeneralSettings();
    const bool generalRead = DecodeGeneralSettings(bytes, general);
    // Longer input has to read as well: 4 and 5 bytes must give true, 3 bytes false.
    FuzzCheck(generalRead == (bytes.size() >= GeneralRecordSize), "general.cfg: the record size decides");
    const QByteArray generalRecord = EncodeGeneralSettings(general);
    FuzzCheck(generalRecord.size() == GeneralRecordSize, "general.cfg: not 4 bytes");
    GeneralSettings generalBack;
    FuzzCheck(DecodeGeneralSettings(generalRecord, generalBack), "general.cfg: own record unread");
    FuzzCheck(generalBack.LineBreaks == general.LineBreaks && generalBack.SearchResults == general.SearchResults,
              "general.cfg: write then read differs", bytes.toHex());
    // Compares with the first written record and not with the input, which may be shorter or
    // longer than a record.
    FuzzCheck(EncodeGeneralSettings(generalBack) == generalRecord, "general.cfg: second write differs");

    DisplaySettings display = DefaultDisplaySettings();
    const bool displayRead = DecodeDisplaySettings(bytes, display);
    // An input of 4 to 147 bytes reads as general.cfg but must be refused here.
    FuzzCheck(displayRead == (bytes.size() >= DisplayRecordSize), "display.cfg: the record size decides");
    const QByteArray displayRecord = EncodeDisplaySettings(display);
    FuzzCheck(displayRecord.size() == DisplayRecordSize, "display.cfg: not 148 bytes");
    DisplaySettings displayBack;
    FuzzCheck(DecodeDisplaySettings(displayRecord, displayBack), "display.cfg: own record unread");
    FuzzCheck(SameDisplay(display, displayBack), "display.cfg: write then read differs", bytes.toHex());
    // Compares whole records, so bytes outside the fields SameDisplay looks at must also come out
    // the same.
    FuzzCheck(EncodeDisplaySettings(displayBack) == displayRecord, "display.cfg: second write differs", bytes.toHex());
    return 0;
}
