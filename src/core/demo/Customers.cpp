/*
 * Generates the demo bank's customers and fills four customer tables, and picks account holders
 * from them. MakeCustomers draws from its own forked random stream and writes one row per customer
 * to the customer, address and due-diligence tables, plus an update row for some. It appends each
 * customer to ctx.customers, with the other banks last and their indices in ctx.banks.
 * PickCustomer depends on that order, because it searches only the leading non-bank customers.
 * Offices must exist first, since their codes prefix the customer ids.
 */
#include "core/demo/Customers.h"

#include "core/demo/BulkTable.h"
#include "core/demo/DemoContext.h"

#include <QDate>

namespace mirel::demo {

namespace {

const char* const kMaleNames[] = {"Agus", "Budi", "Dedi", "Eko", "Hendra", "Joko", "Rudi", "Slamet", "Wahyu", "Yusuf",
                                  "Asep", "Ujang", "Dadang", "Iwan", "Bambang", "Teguh"};
const char* const kFemaleNames[] = {"Siti", "Dewi", "Ani", "Rina", "Sri", "Yuni", "Euis", "Neneng", "Lilis", "Wati",
                                    "Fitri", "Ratna", "Nur", "Ika", "Tuti", "Rahma"};
const char* const kFamilyNames[] = {"Saputra", "Hidayat", "Kurniawan", "Setiawan", "Pratama", "Wijaya", "Nugraha",
                                    "Ramdani", "Suryana", "Permana", "Gunawan", "Sutisna", "Rohman", "Firmansyah"};
const char* const kBusinessKinds[] = {"CV", "UD", "PT", "Koperasi"};
const char* const kBusinessNames[] = {"Maju Jaya", "Sumber Rejeki", "Berkah Abadi", "Sinar Harapan", "Mitra Tani",
                                      "Karya Mandiri", "Bina Usaha", "Cahaya Baru"};
const char* const kBanks[] = {"PT BANK RAKYAT INDONESIA", "PT BANK MANDIRI", "PT BANK NEGARA INDONESIA",
                              "PT BANK JABAR BANTEN", "PT BPR MITRA DANA", "PT BPR ARTHA SENTOSA",
                              "PT BPR KARYA USAHA", "PT BANK CENTRAL ASIA"};
const char* const kStreets[] = {"Jl. Merdeka", "Jl. Sudirman", "Jl. Pahlawan", "Jl. Siliwangi", "Jl. Veteran",
                                "Gg. Mawar", "Jl. Raya Puncak", "Kp. Sukamaju"};

// A regency code paired with its city; the last two digits of the code go into a person's identity
// number.
struct Regency {
    const char* code;
    const char* city;
};
// The first three lie in the bank's area.
constexpr Regency kInArea[] = {{"0102", "Bogor"}, {"0103", "Sukabumi"}, {"0104", "Cianjur"}};
constexpr Regency kOutside[] = {{"0191", "Jakarta Selatan"}, {"0391", "Bandung"}, {"1201", "Semarang"},
                                {"0192", "Tangerang"}};

// Builds a street address that ends in the regency's city, with RT and RW padded to three digits;
// e.g. number 7, RT 3 and RW 2 give "No. 7 RT 003/RW 002" before the city.
QByteArray address(DemoRandom& r, const Regency& g) {
    return QByteArray(r.pick(kStreets)) + " No. " + QByteArray::number(r.between(1, 250)) + " RT " +
           QByteArray::number(r.between(1, 12)).rightJustified(3, '0') + "/RW " +
           QByteArray::number(r.between(1, 9)).rightJustified(3, '0') + " " + g.city;
}

} // namespace

void MakeCustomers(DemoContext& ctx, int count) {
    // Salt 1 gives customers a stream of their own, so changing draws in other parts leaves the
    // customers unchanged.
    DemoRandom r = ctx.rng.fork(1);
    BulkTable& nasabah = ctx.table("nasabah", {"nasabah_id", "nama_nasabah", "jenis_id", "no_id", "jenis_kelamin",
                                               "npwp", "tempat_lahir", "tgllahir", "jenis_debitur", "kota_kab",
                                               "kode_kantor", "tgl_register", "verifikasi"});
    BulkTable& alamat = ctx.table("nasabah_alamat", {"nasabah_id", "ktp_alamat", "ktp_kota_kab", "ktp_telpon",
                                                     "surat_alamat", "surat_kota_kab", "kerja_alamat", "kerja_kota_kab"});
    BulkTable& cdd = ctx.table("nasabah_cdd_edd", {"nasabah_id", "no_identitas_nilai", "lokasi_usaha_nilai",
                                                   "bidang_usaha_nilai", "nilai_transaksi_nilai", "kegiatan_usaha_nilai",
                                                   "struktur_kepemilikkan_nilai", "tgl_penilaian"});
    BulkTable& updates = ctx.table("nasabah_update", {"nasabah_id", "tgl_update", "verifikasi", "keterangan"});

    const int officeCount = int(ctx.offices.size());
    // A running count per office that numbers customer ids within each office code.
    std::vector<int> perOffice(size_t(officeCount), 0);
    const int bankCount = int(std::size(kBanks));
    const qint64 historyDays = ctx.lastDay - ctx.firstDay;
    // The last bankCount iterations make one customer per entry of kBanks, after the count
    // ordinary customers.
    for (int i = 0; i < count + bankCount; ++i) {
        Customer c;
        const bool bank = i >= count;
        // Branch heads serve twice as many customers as cash offices.
        const int branches = officeCount / 2;
        // With 6 offices, branches is 3 and x lies in 0..8: x 0..5 maps to offices 0..2 with two
        // values each, and x 6..8 maps to offices 3..5 with one each, so the first half of the
        // offices gets twice the share.
        const qint64 x = r.below(3 * branches);
        c.office = bank ? 0 : int(x < 2 * branches ? x / 2 : branches + (x - 2 * branches));
        c.kind = bank ? CustomerKind::Bank : (r.perMille(120) ? CustomerKind::Business : CustomerKind::Person);
        // The id is the office code followed by the office's running number padded to seven
        // digits; e.g. office 001 and its third customer give 0010000003.
        c.id = ctx.officeCodes[size_t(c.office)] + QByteArray::number(++perOffice[size_t(c.office)]).rightJustified(7, '0');
        const bool female = r.perMille(480);
        const Regency& home = r.perMille(880) ? r.pick(kInArea) : r.pick(kOutside);
        // Birth dates fall within 48 years' worth of days counted from 1 January 1955.
        const QDate born = QDate(1955, 1, 1).addDays(r.below(365 * 48));
        // Most customers registered between 30 days and about 12 years before the history; 15%
        // register inside it instead.
        qint64 registered = ctx.firstDay - r.between(30, 365 * 12);
        if (r.perMille(150))
            registered = ctx.firstDay + r.below(historyDays);
        if (c.kind == CustomerKind::Bank) {
            c.name = kBanks[i - count];
            c.idNumber = "01." + QByteArray::number(100000 + i * 7919 % 900000) + ".0-" + "000.000";
        } else if (c.kind == CustomerKind::Business) {
            c.name = QByteArray(r.pick(kBusinessKinds)) + " " + r.pick(kBusinessNames) + " " +
                     QByteArray(r.pick(kFamilyNames)).left(1) + QByteArray::number(i % 97);
            c.idNumber = QByteArray::number(10 + r.below(89)) + "." + QByteArray::number(r.between(100, 999)) + "." +
                         QByteArray::number(r.between(100, 999)) + "." + QByteArray::number(r.below(10)) + "-" +
                         QByteArray::number(r.between(100, 999)) + ".000";
        } else {
            c.name = QByteArray(female ? r.pick(kFemaleNames) : r.pick(kMaleNames)) + " " + r.pick(kFamilyNames);
            // Identity card: regency, birth date (day + 40 for women), serial.
            c.idNumber = QByteArray("32") + QByteArray(home.code).right(2) + QByteArray::number(r.between(1, 40)).rightJustified(2, '0') +
                         QByteArray::number(born.day() + (female ? 40 : 0)).rightJustified(2, '0') +
                         QByteArray::number(born.month()).rightJustified(2, '0') +
                         QByteArray::number(born.year() % 100).rightJustified(2, '0') +
                         QByteArray::number(r.between(1, 9999)).rightJustified(4, '0');
        }
        const bool person = c.kind == CustomerKind::Person;
        // The column order must match the list given to ctx.table above. Persons get id type 1
        // plus a birthplace and birth date. Others get id type 3, with the id number repeated as
        // NPWP and 0 as the birth date.
        nasabah.text(c.id).text(c.name).text(person ? "1" : "3").text(c.idNumber).text(female && person ? "P" : "L")
            .text(person ? "" : c.idNumber).text(person ? home.city : "").date(person ? born.toJulianDay() : 0)
            .text(QByteArray(1, char(c.kind))).text(home.code).text(ctx.officeCodes[size_t(c.office)]).date(registered)
            .num(1);
        nasabah.endRow();

        // Mostly all three addresses in the area; some live outside but work
        // or receive mail inside it, a few are outside altogether.
        const Regency& mail = r.perMille(500) ? home : r.pick(kInArea);
        // The work address is at home 70% of the time; of the rest, 70% lie inside the area and
        // the others outside it.
        const Regency& work = r.perMille(700) ? home : (r.perMille(700) ? r.pick(kInArea) : r.pick(kOutside));
        alamat.text(c.id).text(address(r, home)).text(home.code).text("08" + QByteArray::number(r.between(1100000000, 1999999999)))
            .text(address(r, mail)).text(mail.code).text(address(r, work)).text(work.code);
        alamat.endRow();

        // About 5% of customers get no due-diligence row; the others get six scores, mostly 1,
        // each row dated at registration.
        if (!r.perMille(50)) {
            cdd.text(c.id);
            for (int k = 0; k < 6; ++k)
                cdd.num(r.perMille(850) ? 1 : (r.perMille(700) ? 2 : 3));
            cdd.date(registered);
            cdd.endRow();
        }
        // Data updates: some customers update their data during the history.
        if (r.perMille(200)) {
            // Each update falls on a day inside the history, between 10:10 and 10:59.
            const qint64 day = ctx.firstDay + r.below(historyDays);
            updates.text(c.id).text(DateText(day) + " 10:" + QByteArray::number(10 + r.below(50)) + ":00")
                .num(r.perMille(900) ? 1 : 0).text("Pembaruan data nasabah");
            updates.endRow();
        }
        // The index is taken before push_back, so it is the bank's own position in ctx.customers.
        if (bank)
            ctx.banks.push_back(int(ctx.customers.size()));
        ctx.customers.push_back(std::move(c));
    }
}

// Because the banks come last, n counts only ordinary customers, so the probe never returns a
// bank. It wraps once from a random start. When the office has no customers, a random ordinary
// customer from any office is returned.
int PickCustomer(DemoContext& ctx, DemoRandom& r, int office) {
    // Customers were made office by office at random; probe from a random
    // place for one of this office.
    const int n = int(ctx.customers.size()) - int(ctx.banks.size());
    int at = int(r.below(n));
    for (int k = 0; k < n; ++k, at = (at + 1) % n)
        if (ctx.customers[size_t(at)].office == office)
            return at;
    return int(r.below(n));
}

} // namespace mirel::demo
