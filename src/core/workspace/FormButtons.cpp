#include "workspace/FormButtons.h"

#include "common/UserAccess.h"
#include "data/DataModule.h"

#include <array>

namespace mirel {

namespace {
using M = FormMonths;

// The code is the four digits after "Form " in the caption.
FormButton form(const char* caption, int group, bool takesPeriod, M months = M::Every) {
    const QString c = QString::fromUtf8(caption);
    return FormButton{.code = c.mid(5, 4), .caption = c, .group = group, .months = months, .takesPeriod = takesPeriod};
}
} // namespace

std::span<const FormButton> FormButtons() {
    // Captions as the buttons show them (0005 ends in a blank, 0901 lacks one after the dash).
    static const std::array<FormButton, 42> buttons{{
        form("Form 0000 - Informasi Pokok BPR Pelapor", 0, false),
        form("Form 0001 - Data Kepemilikan BPR", 0, false),
        form("Form 0002 - Data Anggota Direksi dan Dewan Komisaris BPR", 0, false),
        form("Form 0003 - Data Organ Pelaksana BPR", 0, false),
        form("Form 0004 - Data Daftar Rincian Kantor BPR", 0, true),
        form("Form 0005 - Data Pihak Terkait BPR Selain Pemilik, Direksi, Komisaris, dan Pejabat Eksekutif ", 0, false),
        form("Form 0006 - Daftar Modal Disetor, Modal Sumbangan, dan Dana Setoran Modal - Ekuitas", 0, false),
        form("Form 0007 - Daftar Pinjaman Yang Diterima", 0, true),
        form("Form 0008 - Rincian Rasio Keuangan Triwulanan", 0, false, M::QuarterEnd),
        form("Form 0009 - Data Anggota Direksi dan Anggota Dewan Komisaris BPR Yang Berhenti Menjabat", 0, false),
        form("Form 0010 - Data Organ Pelaksana BPR Yang Berhenti Menjabat", 0, false),
        form("Form 0011 - Data Kantor Kas dan Kegiatan Pelayanan Kas BPR", 0, false),
        form("Form 0012 - Data Penutupan Kantor Kas dan Kegiatan Pelayanan Kas BPR", 0, false),
        form("Form 0014 - Data Jenis Nasabah dan Produk Simpanan BPR", 0, true),
        form("Form 0015 - Rincian Transaksi Terkait Penilaian Resiko TPPU dan TPPT", 0, true),
        form("Form 0016 - Daftar Pihak Lawan", 0, false),
        form("Form 0017 - Laporan Perubahan Ekuitas", 0, true, M::December),
        form("Form 0018 - Laporan Arus Kas", 0, true, M::December),
        form("Form 0100 - Laporan Posisi Keuangan", 1, true),
        form("Form 0101 - Rekening Administratif", 1, true),
        form("Form 0200 - Laporan Laba Rugi", 1, true),
        form("Form 0300 - Daftar Kas Dalam Valuta Asing", 1, false, M::Never),
        form("Form 0400 - Daftar Surat Berharga", 1, false),
        form("Form 0500 - Daftar Rekening Penempatan Pada Bank Lain", 1, true),
        form("Form 0600 - Daftar Rekening Kredit Yang Diberikan", 1, true),
        form("Form 0601 - Daftar Rekening Agunan", 1, true),
        form("Form 0602 - Daftar Kredit Sindikasi", 1, true),
        form("Form 0700 - Daftar Agunan Yang Diambil Alih", 1, true),
        form("Form 0800 - Daftar Aset Tetap, Inventaris Dan Aset Tidak Berwujud", 1, true),
        form("Form 0900 - Rincian Aset Lainnya", 1, true),
        form("Form 0901 -Daftar Aset Lainnya Lain-Lain", 1, true),
        form("Form 1000 - Rincian Liabilitas Segera", 1, true),
        form("Form 1100 - Daftar Rekening Tabungan", 1, true),
        form("Form 1200 - Daftar Rekening Deposito", 1, true),
        form("Form 1300 - Daftar Rekening Simpanan Dari Bank Lain", 1, true),
        form("Form 1400 - Rincian Liabilitas Lainnya", 1, true),
        form("Form 1401 - Daftar Liabilitas Lainnya Lain-Lain", 1, true),
        form("Form 1500 - Daftar Aset Produktif Yang Dihapusbuku", 1, true),
        form("Form 1600 - Daftar Pernyataan Modal", 1, false),
        form("Form 1700 - Daftar Properti Terbengkalai", 1, false),
        form("Form 1800 - Daftar Aset Keuangan Lainnya", 1, false),
        form("Form 1900 - Daftar Perbedaan Kualitas Aset Produktif", 1, false),
    }};
    return buttons;
}

std::span<const QString> FormButtonGroups() {
    static const std::array<QString, 2> groups{QStringLiteral("Form Laporan Bulanan 0000 s/d 0018"),
                                               QStringLiteral("Form Laporan Bulanan 0100 s/d 1900")};
    return groups;
}

const FormButton* FindFormButton(const QString& code) {
    for (const FormButton& f : FormButtons())
        if (f.code == code)
            return &f;
    return nullptr;
}

bool IsFormButtonEnabled(const FormButton& form, const QDate& period) {
    switch (form.months) {
    case FormMonths::Every:
        return true;
    case FormMonths::QuarterEnd:
        return period.month() % 3 == 0;
    case FormMonths::December:
        return period.month() == 12;
    case FormMonths::Never:
        return false;
    }
    return false;
}

QString FormMenuCode(const FormButton& form) { return QStringLiteral("fr_FormMirel") + form.code; }

QString FormMenuTitle(const FormButton& form) {
    if (form.code <= QLatin1String("0007"))
        return form.caption;
    return QStringLiteral("Form ") + form.code + QStringLiteral(" - Form ") + form.code;
}

bool OpenFormAllowed(DataModule& dm, const FormButton& form) {
    if (form.months == FormMonths::Never)
        return false;
    if (!CheckMenuAccess(dm, dm.session().UserLogin, FormMenuCode(form), FormMenuTitle(form), true))
        return false;
    dm.session().MenuAktif = FormMenuCode(form);
    return true;
}

} // namespace mirel
