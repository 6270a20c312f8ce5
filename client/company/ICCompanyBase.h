#pragma once

#include <cstdint>
#include <string>

// What every company-like entry has: an id and a name. The id 0 stands for none.
// Plain value type: any thread.
class ICCompanyBase {
public:
    ICCompanyBase() = default;
    ICCompanyBase(int32_t id, std::string name) : m_id(id), m_name(std::move(name)) {}
    virtual ~ICCompanyBase() = default;
    ICCompanyBase(const ICCompanyBase&) = default;
    ICCompanyBase& operator=(const ICCompanyBase&) = default;
    ICCompanyBase(ICCompanyBase&&) = default;
    ICCompanyBase& operator=(ICCompanyBase&&) = default;

    int32_t GetID() const { return m_id; }
    const std::string& GetName() const { return m_name; }
    void SetID(int32_t id) { m_id = id; }
    void SetName(std::string name) { m_name = std::move(name); }

private:
    int32_t m_id = 0;
    std::string m_name;
};
