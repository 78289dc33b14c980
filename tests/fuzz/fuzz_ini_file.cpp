// config.ini: loading any bytes, reading keys, and the lines surviving a
// save and a second load.
#include "fuzz_support.h"
#include "settings_core/ini_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Every input is loaded, then read with defaults for keys it may lack.
    TIniFile ini = TIniFile::Read(Fuzz::AsFile("config.ini", data, size)).value();
    ini.ReadString(QStringLiteral("Nastaveni"), QStringLiteral("Historylength"), QString());
    ini.ReadInteger(QStringLiteral("Nastaveni"), QStringLiteral("tabulsize"), 5);
    ini.ReadBool(QStringLiteral("Konvertor"), QStringLiteral("Output"), false);
    // A known key is written before saving, so the reload has a fixed value to read back.
    ini.WriteString(QStringLiteral("Nastaveni"), QStringLiteral("Filefolder"), QStringLiteral("/tmp"));
    // With no bytes, AsFile only makes an empty file at a fresh path for Save to overwrite.
    const QString saved = Fuzz::AsFile("saved.ini", nullptr, 0);
    ini.Save(saved);
    const TIniFile again = TIniFile::Read(saved).value();
    // Equal lines after a reload show Save writes nothing that the loader reads differently.
    Fuzz::Check(again.Lines() == ini.Lines(), "a saved file reads back line for line");
    Fuzz::Check(again.ReadString(QStringLiteral("Nastaveni"), QStringLiteral("Filefolder"), QString())
                    == QStringLiteral("/tmp"),
                "a written key reads back");
    return 0;
}
