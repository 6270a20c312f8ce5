/*
 * Maps the eight saved sign-in values to keys in one INI group of the profile file. Each call
 * opens a fresh QSettings through ProfileSettings::Open. Save writes all eight keys every time and
 * reports the sync status through ProfileSettings::Commit.
 */
#include "ProfileCredentialStore.h"

namespace {

int32_t ReadFlag(QSettings& settings, const char* name) {
    bool ok = false;
    const int value = settings.value(QLatin1String(name), 0).toInt(&ok);
    // A value that is missing, not a number or 0 reads as 0, and any other number reads as 1; for
    // example, "2" gives 1 and "yes" gives 0.
    return ok && value != 0 ? 1 : 0;
}

std::string ReadText(QSettings& settings, const char* name) {
    // A missing key reads as "" through the empty default.
    return settings.value(QLatin1String(name), QString()).toString().toStdString();
}

} // namespace

SavedCredentials ProfileCredentialStore::Load() {
    auto settings = m_profile.Open();
    settings->beginGroup(QLatin1String(kSection));
    SavedCredentials values;
    values.customer.isSaveId = ReadFlag(*settings, "IsSave_CustID");
    values.customer.isSavePw = ReadFlag(*settings, "IsSave_CustPW");
    values.company.isSaveId = ReadFlag(*settings, "IsSave_CompanyID");
    values.company.isSavePw = ReadFlag(*settings, "IsSave_CompanyPW");
    values.customer.id = ReadText(*settings, "Data_CustID");
    values.customer.pw = ReadText(*settings, "Data_CustPW");
    values.company.id = ReadText(*settings, "Data_CompanyID");
    values.company.pw = ReadText(*settings, "Data_CompanyPW");
    settings->endGroup();
    return values;
}

bool ProfileCredentialStore::Save(const SavedCredentials& values) {
    auto settings = m_profile.Open();
    settings->beginGroup(QLatin1String(kSection));
    // Every key is written, so a forgotten text is stored as "" rather than removed.
    settings->setValue(QStringLiteral("IsSave_CustID"), values.customer.isSaveId);
    settings->setValue(QStringLiteral("IsSave_CustPW"), values.customer.isSavePw);
    settings->setValue(QStringLiteral("IsSave_CompanyID"), values.company.isSaveId);
    settings->setValue(QStringLiteral("IsSave_CompanyPW"), values.company.isSavePw);
    settings->setValue(QStringLiteral("Data_CustID"), QString::fromStdString(values.customer.id));
    settings->setValue(QStringLiteral("Data_CustPW"), QString::fromStdString(values.customer.pw));
    settings->setValue(QStringLiteral("Data_CompanyID"), QString::fromStdString(values.company.id));
    settings->setValue(QStringLiteral("Data_CompanyPW"), QString::fromStdString(values.company.pw));
    settings->endGroup();
    // True only when the sync leaves the settings without error.
    return m_profile.Commit(*settings);
}
