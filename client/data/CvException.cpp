/*
 * Holds the raising class name, message and code, moving the strings in at construction. Each
 * getter returns a copy of its field.
 */
#include "CvException.h"

#include <utility>

CvException::CvException(std::string className, std::string message, int32_t code)
    : m_className(std::move(className)), m_message(std::move(message)), m_code(code) {}

CvException::~CvException() = default;

std::string CvException::GetClassName() const {
    return m_className;
}

std::string CvException::GetMessage() const {
    return m_message;
}

int32_t CvException::GetCode() const {
    return m_code;
}
