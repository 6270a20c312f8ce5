#pragma once

#include <cstdint>
#include <string>

// The one exception of the data layer: which class raised it, a message and a failure code.
// Thrown by value, caught by reference. Immutable once built: any thread may read it.
class CvException {
public:
    // Failure codes carried by the value types (the OLE error numbers they stand for).
    static constexpr int32_t TypeMismatch = static_cast<int32_t>(0x80020005u);
    static constexpr int32_t Overflow = static_cast<int32_t>(0x8002000Au);
    static constexpr int32_t OutOfMemory = static_cast<int32_t>(0x8007000Eu);
    static constexpr int32_t InvalidArgument = static_cast<int32_t>(0x80070057u);

    CvException(std::string className, std::string message, int32_t code = 0);
    CvException(const CvException&) = default;
    CvException(CvException&&) noexcept = default;
    CvException& operator=(const CvException&) = default;
    CvException& operator=(CvException&&) noexcept = default;
    virtual ~CvException();

    virtual std::string GetClassName() const;
    virtual std::string GetMessage() const;
    int32_t GetCode() const;

private:
    std::string m_className;
    std::string m_message;
    int32_t m_code = 0;
};
