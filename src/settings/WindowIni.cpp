/*
 * Maps typed keys onto clsIni calls: the type of the key picks the overload, and with it how the
 * stored value is read and written. Nothing is cached here, so each read asks clsIni again, and
 * the writes pass back its success or failure.
 */
#include "settings/WindowIni.h"

#include "settings/clsIni.h"

namespace WindowIni {

int Read(const clsIni& ini, const Number& key)
{
    return ini.Data(key.At.Section, key.At.Name);
}

bool Write(clsIni& ini, const Number& key, int value)
{
    return ini.SetData(key.At.Section, key.At.Name, value);
}

QString Read(const clsIni& ini, const Text& key)
{
    return ini.Text(key.At.Section, key.At.Name);
}

bool Write(clsIni& ini, const Text& key, const QString& value)
{
    return ini.SetText(key.At.Section, key.At.Name, value);
}

bool Read(const clsIni& ini, const Switch& key)
{
    const int value = ini.Data(key.At.Section, key.At.Name);
    // A stored -5 is on under OnUnlessZero and off under the other two rules.
    switch (key.Rule) {
    case SwitchRule::OnUnlessZero: return value != 0;
    case SwitchRule::OnWhenPositive: return value > 0;
    case SwitchRule::OnWhenOne: return value == 1;
    }
    return false;
}

bool Write(clsIni& ini, const Switch& key, bool on)
{
    return ini.SetData(key.At.Section, key.At.Name, on ? 1 : 0);
}

int Read(const clsIni& ini, const Tab& key)
{
    return ini.Data(key.Section, TabKey) == 1 ? 1 : 0;
}

bool Write(clsIni& ini, const Tab& key, int index)
{
    return ini.SetData(key.Section, TabKey, index == 1 ? 1 : 0);
}

QPoint ReadPosition(const clsIni& ini, const QString& section)
{
    return {ini.Data(section, LeftKey), ini.Data(section, TopKey)};
}

bool HasPosition(const clsIni& ini, const QString& section)
{
    // Asks for the text because the number cannot tell: Data gives -1 both for a missing key and
    // for a stored -1. A bare "left=" counts as no place.
    return !ini.Text(section, LeftKey).isEmpty() || !ini.Text(section, TopKey).isEmpty();
}

bool WritePosition(clsIni& ini, const QString& section, QPoint twips)
{
    const bool left = ini.SetData(section, LeftKey, twips.x());
    const bool top = ini.SetData(section, TopKey, twips.y());
    return left && top;
}

} // namespace WindowIni
