#include "shared/conversions.h"

#include <cmath>

#include "platform/exceptions.h"
#include "platform/sysutils.h"

namespace {

template <class Op>
std::string Scaled(const std::string& s, int precision, int digits, Op op) {
    if (s.empty()) return {};
    return FormatFixed(Checked(op(ParseNumber(s))), precision, digits);
}

bool HasDMSMark(const std::string& s) { return s.find_first_of(" '\"") != std::string::npos; }

const std::string kDegree = "\xC2\xB0";  // U+00B0 in UTF-8

}  // namespace

std::string MMToInch(const std::string& s, int p, int d) {
    return Scaled(s, p, d, [](Extended v) { return v / 25.4L; });
}
std::string InchToMM(const std::string& s, int p, int d) {
    return Scaled(s, p, d, [](Extended v) { return v * 25.4L; });
}
std::string FeetToMeters(const std::string& s, int p, int d) {
    return Scaled(s, p, d, [](Extended v) { return v / 3.2808398L; });
}
std::string MetersToFeet(const std::string& s, int p, int d) {
    return Scaled(s, p, d, [](Extended v) { return v * 3.2808398L; });
}
std::string TaperFtToAngle(const std::string& s, int p, int d) {
    return Scaled(s, p, d, [](Extended v) { return (std::atan(v / 24) * 2) / RAD; });
}
std::string AngleToTaperFt(const std::string& s, int p, int d) {
    return Scaled(s, p, d, [](Extended v) { return Tan(v / 2 * RAD) * 24; });
}
std::string TaperMToAngle(const std::string& s, int p, int d) {
    return Scaled(s, p, d, [](Extended v) { return (std::atan(v / 2000) * 2) / RAD; });
}
std::string AngleToTaperM(const std::string& s, int p, int d) {
    return Scaled(s, p, d, [](Extended v) { return Tan(v / 2 * RAD) * 2000; });
}
std::string TPIToPitch(const std::string& s, int d) {
    return Scaled(s, 15, d, [](Extended v) { return 1 / (v / 25.4L); });
}
std::string PitchToTPI(const std::string& s, int d) {
    return Scaled(s, 15, d, [](Extended v) { return (1 / v) * 25.4L; });
}

std::string DegToDMS(const std::string& s) {
    if (s.empty()) return {};
    if (HasDMSMark(s)) return s;
    Extended a = ParseNumber(s);
    // A negative angle is written as its magnitude with one leading minus,
    // which DMSToDeg reads back to the same angle.
    bool negative = a < 0;
    if (negative) a = -a;
    Extended d = Int(a);
    Extended m = Frac(a) * 60;
    Extended sec = Frac(m) * 60;
    m = Int(m);
    if (sec < 0.0001L) sec = 0;
    if (sec > 59.9999L) {
        m = m + 1;
        sec = 0;
    }
    if (m == 60) {
        d = d + 1;
        m = 0;
    }
    return (negative ? "-" : "") + FormatGeneral(d, 4) + kDegree + FormatGeneral(m, 2) + "'" + FormatGeneral(sec, 6) + "\"";
}

std::string DMSToDeg(const std::string& s, int precision, int digits) {
    if (s.empty()) return {};
    if (!HasDMSMark(s)) return s;
    size_t start = s.find_first_not_of(' ');
    // A part counts as given once it holds text, as the old string parts did.
    std::string deg, min, sec, cur;
    bool negative = false;
    if (start != std::string::npos) {
        std::string t = s.substr(start);
        negative = t[0] == '-';
        for (size_t i = 0; i < t.size(); ++i) {
            char c = t[i];
            // The regional separator belongs to a number, or the seconds that
            // DegToDMS writes in a comma region would not read back. The other
            // decimal mark is refused as in any number, not dropped, which
            // would run the digits on both sides of it together.
            if ((c >= '0' && c <= '9') || c == DecimalSeparator) {
                cur += c;
            } else if (c == '.' || c == ',') {
                NotAFloat(s);
            } else if (c == ' ' || t.compare(i, kDegree.size(), kDegree) == 0) {
                if (deg.empty()) {
                    deg = cur;
                    cur.clear();
                }
                if (c != ' ') i += kDegree.size() - 1;
            } else if (c == '\'') {
                min = cur;
                cur.clear();
            } else if (c == '"') {
                sec = cur;
                cur.clear();
            }
        }
        if (!cur.empty()) {
            if (deg.empty()) deg = cur;
            else if (min.empty()) min = cur;
            else if (sec.empty()) sec = cur;
        }
    }
    auto part = [](const std::string& p) -> Extended { return p.empty() ? 0 : ParseNumber(p); };
    // Read in order, so a bad part is reported as the first one met.
    Extended d = part(deg);
    Extended m = part(min);
    Extended sc = part(sec);
    Extended v = d + (m + sc / 60) / 60;
    // Our own negative form: one leading minus before the degrees.
    if (negative) v = -v;
    return FormatFixed(Checked(v), precision, digits);
}

std::string SizeToDec(const std::string& s, int precision, int digits) {
    if (s.empty()) return {};
    Extended value;
    size_t slash = s.find('/');
    if (slash != std::string::npos) {
        Extended whole = 0;
        std::string rest = s;
        size_t blank = s.find(' ');
        if (blank != std::string::npos) {
            whole = ParseNumber(s.substr(0, blank));
            rest = s.substr(blank + 1);
        }
        size_t sl = rest.find('/');
        std::string num = sl == std::string::npos ? rest : rest.substr(0, sl);
        std::string den = sl == std::string::npos ? std::string() : rest.substr(sl + 1);
        Extended numerator = ParseNumber(num);
        Extended denominator = ParseNumber(den);
        value = Checked(whole + numerator / denominator);
    } else if (size_t hash = s.find('#'); hash != std::string::npos) {
        std::string t = s;
        t.erase(hash, 1);
        value = ParseNumber(t) * 0.013L + 0.06L;
    } else {
        value = ParseNumber(s);
    }
    return FormatFixed(Checked(value), precision, digits);
}

Extended Tan(Extended x) { return Checked(std::sin(x) / std::cos(x)); }
Extended Cot(Extended x) { return Checked(std::cos(x) / std::sin(x)); }
Extended Hypotenuse(Extended a, Extended b) { return Checked(std::sqrt(a * a + b * b)); }
Extended Leg(Extended h, Extended b) { return Checked(std::sqrt(h * h - b * b)); }
Extended ArcCos(Extended x) { return Checked(std::atan(Checked(std::sqrt(1 - x * x)) / x)); }
Extended ArcSin(Extended x) {
    if (x >= 1) return M_PIl / 2;
    return Checked(std::atan(x / Checked(std::sqrt(1 - x * x))));
}

int PosOfAny(const std::vector<std::string>& list, const std::string& s) {
    for (const auto& entry : list) {
        // An empty entry occurs nowhere, as with the old Pos.
        size_t pos = entry.empty() ? std::string::npos : s.find(entry);
        if (pos == std::string::npos) continue;
        // Count characters, not bytes, of the UTF-8 text before it.
        int chars = 0;
        for (size_t i = 0; i < pos; ++i)
            if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) ++chars;
        return chars + 1;
    }
    return 0;
}
