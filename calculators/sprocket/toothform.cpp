/*
 * Works out a roller-chain sprocket tooth from pitch, tooth count and roller diameter, and turns
 * it into the text lines of a DXF drawing of one tooth space, which it can also write to disk.
 * ComputeToothForm has to run first, because the diameters, the tip angle and the drawing read the
 * fields it fills. The drawing is symmetric about x = 0, so its right half repeats the left with x
 * negated and the angles mirrored.
 */
#include "calculators/sprocket/toothform.h"

#include <cmath>
#include <utility>

#include "platform/exceptions.h"
#include "platform/files.h"
#include "shared/conversions.h"

namespace {

constexpr Extended DegToRad = 0.017453292519943296L;

Extended SinD(Extended deg) { return std::sin(deg * DegToRad); }
Extended CosD(Extended deg) { return std::cos(deg * DegToRad); }
// Narrowing to the 6-byte real happens at each step, so a later formula that reads a field starts
// from the rounded value.
Real48 Store(Extended v) { return Real48(Checked(v)); }
Extended Theta(const ToothForm& t) { return Checked(180.0L / t.N); }

}  // namespace

ToothForm ComputeToothForm(Real48 P, Real48 N, Real48 Dr) {
    ToothForm t;
    t.P = P;
    t.N = N;
    t.Dr = Dr;
    const Extended th = Theta(t);
    const Extended p = P, n = N, dr = Dr;
    // For P = 0.5 and N = 20, th is 9 degrees and 0.5 / sin 9 / 2 gives 1.5981133.
    t.Rp = Store((p / Checked(SinD(th))) / 2);
    t.Ds = Store(1.005L * dr + 0.003L);
    // With 20 teeth A is 38 and B is 15.2 degrees. B falls below zero when N is under about 3.11.
    t.A = Store(35 + Checked(60 / n));
    t.B = Store(18 - Checked(56 / n));
    t.M = Store(0.8L * dr * CosD(t.A));
    t.T = Store(0.8L * dr * SinD(t.A));
    t.E = Store(1.3025L * dr + 0.0015L);
    t.W = Store(1.4L * dr * CosD(th));
    t.V = Store(1.4L * dr * SinD(th));
    t.F = Store(dr * (0.8L * CosD(18 - 56 / n) + 1.4L * CosD(17 - 64 / n) - 1.3025L) - 0.0015L);
    const Extended f = t.F, off = 1.4L * dr - p / 2;
    // F must be stored before this step, and H before S. A negative difference under the root
    // means the dimensions fit no tooth.
    t.H = Store(std::sqrt(Checked(f * f - off * off)));
    t.S = Store(t.H * SinD(th) + (p / 2) * CosD(th));
    t.Fs = Store(f * SinD(t.A - t.B));
    t.Fc = Store(Leg(t.F, t.Fs));
    t.Es = Store(t.E * SinD(t.A - t.B));
    t.Ec = Store(Leg(t.E, t.Es));
    t.K = Store(Leg(t.F, t.W - t.S));
    return t;
}

Extended PitchDiameter(const ToothForm& t) { return Checked(2 * t.Rp); }

Extended OutsideDiameter(const ToothForm& t) {
    const Extended th = Theta(t);
    return Checked(2 * t.H + ((t.Ds - t.Dr) * CosD(th) + t.P * Cot(th * DegToRad)));
}

Extended TipAngle(const ToothForm& t) {
    const Extended dx = t.W - t.S;
    // With few teeth the tip lies beyond the centre's vertical; the quotient's
    // arc tangent would point away from it (or divide by zero), the direction does not.
    const Extended rad = dx > 0 ? std::atan(Checked(t.K / dx)) : std::atan2(Extended(t.K), dx);
    return Checked(rad / DegToRad);
}

std::vector<std::string> ToothDrawingLines(const ToothForm& t) {
    // PointNumber keeps the decimal point that DXF needs even where the region uses a comma.
    auto num = [](Extended v) { return PointNumber(FormatFixed(Checked(v), 15, 7)); };
    std::vector<std::string> out = {"  0", "SECTION", "  2", "ENTITIES"};
    // DXF draws an arc counter-clockwise from code 50 to code 51, so swapping a1 and a2 draws the
    // rest of the circle instead.
    auto arc = [&](Extended x, Extended y, Extended r, Extended a1, Extended a2) {
        out.insert(out.end(), {"  0", "ARC", "  8", "0", " 10", num(x), " 20", num(y), " 30", "0.0", " 40", num(r),
                               " 50", num(a1), " 51", num(a2)});
    };
    auto line = [&](Extended x1, Extended y1, Extended x2, Extended y2) {
        out.insert(out.end(), {"  0", "LINE", "  8", "0", " 10", num(x1), " 20", num(y1), " 30", "0.0", " 11",
                               num(x2), " 21", num(y2), " 31", "0.0"});
    };
    const Extended phi = TipAngle(t);
    const Extended rp = t.Rp, a = t.A, b = t.B;
    arc(-t.W, rp - t.V, t.F, a - b, phi);
    line(t.Fc - t.W, rp + (t.Fs - t.V), t.M - t.Ec, rp + (t.T - t.Es));
    // Below four teeth B is negative and a working curve from its flank end
    // to its seating end would run counter-clockwise nearly all the way round:
    // it runs the short way between the same two points instead.
    Extended left1 = (a - b) + 180, left2 = a + 180, right1 = 360 - a, right2 = 360 - (a - b);
    // With 3 teeth a is 55 and b about -0.667, so the left pair becomes 235 to 235.667 after the
    // swap.
    if (b < 0) {
        std::swap(left1, left2);
        std::swap(right1, right2);
    }
    arc(t.M, rp + t.T, t.E, left1, left2);
    arc(0, rp, t.Ds / 2, a + 180, 360 - a);
    arc(-t.M, rp + t.T, t.E, right1, right2);
    line(t.Ec - t.M, rp + (t.T - t.Es), t.W - t.Fc, rp + (t.Fs - t.V));
    arc(t.W, rp - t.V, t.F, 180 - phi, b + (180 - a));
    out.insert(out.end(), {"  0", "ENDSEC", "  0", "EOF"});
    return out;
}

std::string DxfFileName(const std::string& typed) {
    std::string name = AnsiUpperCase(typed);
    if (name.find(".DXF") == std::string::npos) name += ".DXF";
    return name;
}

void WriteToothDrawing(const std::string& fileName, const std::vector<std::string>& lines) {
    const std::string path = MatchFileNameCase(fileName);
    BinaryFile file(path, BinaryFile::CreateTruncate);
    try {
        for (const std::string& l : lines) {
            std::vector<std::uint8_t> bytes(l.begin(), l.end());
            bytes.push_back('\r');
            bytes.push_back('\n');
            file.Write(bytes);
        }
        // Closing inside the try means an error that surfaces only at the close also discards the
        // file.
        file.Close();
    } catch (const EInOutError&) {
        file.Discard();
        throw;
    }
}
