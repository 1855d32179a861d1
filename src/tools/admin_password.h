#pragma once
// The standalone tools open nothing before the database administrator's
// password (an installation setting) is typed.

#include <QString>

class QWidget;
struct Settings;

// Asks for the password with a masked input box. A wrong one is told with
// the login's message; false for a wrong one and for a cancelled box.
bool askAdministratorPassword(const Settings& settings, const QString& caption, QWidget* parent = nullptr);

QString wrongAdministratorPasswordMessage();  // "Veritabanı yönetici parolası hatalı."
