-- Loans of the core-banking system: the loan master, the month-end
-- nominative history (the view kre_nominatif shows one month), its manual
-- corrections, collateral, the loss-allowance calculation and the
-- economic-sector map. Run inside the core-banking database;
-- re-runnable (CREATE TABLE IF NOT EXISTS only).
--
-- Account numbers are VARCHAR(30) like the transaction tables; the report
-- forms keep 25 characters, so real numbers should stay within 25.
-- Flags compared with numbers (verifikasi, ayda, debius) are TINYINT.

-- Loan master, one row per loan account, as it stands now.
--   verifikasi 1 = verified (only verified loans are reported);
--   pokok_saldo_akhir = principal outstanding now; tgl_lunas = date paid
--     off (NULL while open);
--   ayda 1 = collateral taken over (tgl_ayda), debius 1 = written off
--     (tgl_debius); both NULL-able as in the core, read through IFNULL;
--   status_kredit: 'RESTRUKTURISASI COVID-19' or 'RESCHEDULE' for a
--     restructured loan, else e.g. 'NORMAL';
--   satuan_waktu_angsuran: 'B' monthly, 'M' weekly, other codes otherwise;
--   type_kredit: 300 and 500 are the core's lump-sum (non-instalment) types;
--   agunan_id1 = the main collateral (kre_agunan.agunan_id), with its old
--     kind and legal-bond codes in jenis_agunan / ikatan_agunan.
CREATE TABLE IF NOT EXISTS `kredit` (
  `no_rekening`           VARCHAR(30)   NOT NULL,
  `nasabah_id`            VARCHAR(20)   NOT NULL,
  `kode_kantor`           VARCHAR(10)   NOT NULL,
  `verifikasi`            TINYINT       NOT NULL DEFAULT 0,
  `type_kredit`           INT           NOT NULL DEFAULT 100,
  `bi_jenis_penggunaan`   VARCHAR(2)    NOT NULL DEFAULT '',
  `bi_sektor_ekonomi`     VARCHAR(10)   NOT NULL DEFAULT '',
  `kode_jenis_usaha`      VARCHAR(1)    NOT NULL DEFAULT '',
  `satuan_waktu_angsuran` CHAR(1)       NOT NULL DEFAULT 'B',
  `jangka_waktu`          INT           NOT NULL DEFAULT 0,
  `suku_bunga_per_tahun`  DECIMAL(12,6) NOT NULL DEFAULT 0,
  `jml_pinjaman`          DECIMAL(24,6) NOT NULL DEFAULT 0,
  `status_kredit`         VARCHAR(30)   NOT NULL DEFAULT '',
  `pokok_saldo_akhir`     DECIMAL(24,6) NOT NULL DEFAULT 0,
  `tgl_realisasi`         DATE          NOT NULL,
  `tgl_jatuh_tempo`       DATE          NULL DEFAULT NULL,
  `tgl_lunas`             DATE          NULL DEFAULT NULL,
  `ayda`                  TINYINT       NULL DEFAULT 0,
  `tgl_ayda`              DATE          NULL DEFAULT NULL,
  `debius`                TINYINT       NULL DEFAULT 0,
  `tgl_debius`            DATE          NULL DEFAULT NULL,
  `agunan_id1`            VARCHAR(30)   NOT NULL DEFAULT '',
  `jenis_agunan`          VARCHAR(3)    NOT NULL DEFAULT '',
  `ikatan_agunan`         VARCHAR(3)    NOT NULL DEFAULT '',
  `nilai_taksasi_agunan`  DECIMAL(24,6) NOT NULL DEFAULT 0,
  PRIMARY KEY (`no_rekening`),
  KEY `idx_kredit_nasabah` (`nasabah_id`, `tgl_realisasi`),
  KEY `idx_kredit_kantor` (`kode_kantor`),
  KEY `idx_kredit_debius` (`debius`, `tgl_debius`),
  KEY `idx_kredit_realisasi` (`tgl_realisasi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Loan nominative: the core's month-end snapshot of every loan, one row per
-- account and report date (tgl_laporan = last day of the month), the whole
-- history. Readers use the view kre_nominatif (0007_views.sql), which shows
-- the report date of the session variable @pv_per_tgl only; functions that
-- look back in time read this table.
--   kolek_bi 1..5 = collectibility; ft_hari_* = days in arrears;
--   baki_debet = principal outstanding at tgl_laporan (KreGetSaldoAkhir);
--   saldo_provisi / saldo_adm / saldo_biaya = unamortised provision,
--     administration fee and transaction cost; ckpn = allowance;
--   jml_pyad = accrued interest receivable, jml_pad = interest in settlement;
--   jml_diperhitungkan = collateral value counted for the allowance,
--     jml_ppapwd = the allowance required;
--   ayda / tgl_ayda / saldo_ayda = collateral taken over, its date and value;
--   restruktur_ke = how many times the loan has been restructured.
-- No column here may be named tgl_pengambilalihan or akumulasi_kerugian:
-- the taken-over collateral import names those without a table prefix and
-- means mirel_f0700_ayda's.
CREATE TABLE IF NOT EXISTS `kre_nominatif_hist` (
  `tgl_laporan`            DATE          NOT NULL,
  `no_rekening`            VARCHAR(30)   NOT NULL,
  `nasabah_id`             VARCHAR(20)   NOT NULL,
  `kode_kantor`            VARCHAR(10)   NOT NULL,
  `type_kredit`            INT           NOT NULL DEFAULT 100,
  `tgl_realisasi`          DATE          NOT NULL,
  `tgl_jatuh_tempo`        DATE          NULL DEFAULT NULL,
  `tgl_angsuran_pokok_1`   DATE          NULL DEFAULT NULL,
  `kolek_bi`               TINYINT       NOT NULL DEFAULT 1,
  `tgl_macet_terakhir`     DATE          NULL DEFAULT NULL,
  `ft_hari_pokok`          INT           NOT NULL DEFAULT 0,
  `ft_hari_bunga`          INT           NOT NULL DEFAULT 0,
  `jumlah_tunggakan_pokok` DECIMAL(24,6) NOT NULL DEFAULT 0,
  `jumlah_tunggakan_bunga` DECIMAL(24,6) NOT NULL DEFAULT 0,
  `jml_pinjaman`           DECIMAL(24,6) NOT NULL DEFAULT 0,
  `baki_debet`             DECIMAL(24,6) NOT NULL DEFAULT 0,
  `saldo_provisi`          DECIMAL(24,6) NOT NULL DEFAULT 0,
  `saldo_adm`              DECIMAL(24,6) NOT NULL DEFAULT 0,
  `saldo_biaya`            DECIMAL(24,6) NOT NULL DEFAULT 0,
  `ckpn`                   DECIMAL(24,6) NOT NULL DEFAULT 0,
  `jml_pyad`               DECIMAL(24,6) NOT NULL DEFAULT 0,
  `jml_pad`                DECIMAL(24,6) NOT NULL DEFAULT 0,
  `jml_diperhitungkan`     DECIMAL(24,6) NOT NULL DEFAULT 0,
  `jml_ppapwd`             DECIMAL(24,6) NOT NULL DEFAULT 0,
  `restruktur_ke`          INT           NOT NULL DEFAULT 0,
  `suku_bunga_per_tahun`   DECIMAL(12,6) NOT NULL DEFAULT 0,
  `bi_jenis_penggunaan`    VARCHAR(2)    NOT NULL DEFAULT '',
  `debius`                 TINYINT       NOT NULL DEFAULT 0,
  `ayda`                   TINYINT       NOT NULL DEFAULT 0,
  `tgl_ayda`               DATE          NULL DEFAULT NULL,
  `saldo_ayda`             DECIMAL(24,6) NOT NULL DEFAULT 0,
  `jenis_agunan`           VARCHAR(3)    NOT NULL DEFAULT '',
  `nilai_taksasi_agunan`   DECIMAL(24,6) NOT NULL DEFAULT 0,
  PRIMARY KEY (`tgl_laporan`, `no_rekening`),
  KEY `idx_kre_nominatif_hist_rek_tgl` (`no_rekening`, `tgl_laporan`),
  KEY `idx_kre_nominatif_hist_tgl_kantor` (`tgl_laporan`, `kode_kantor`),
  KEY `idx_kre_nominatif_hist_nasabah` (`nasabah_id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Manual corrections of the unamortised amounts, one row per account
-- (valid for every month); added to the nominative's amounts by the loan
-- import. An account without a row has no correction.
CREATE TABLE IF NOT EXISTS `kre_nominatif_adj` (
  `no_rekening`   VARCHAR(30)   NOT NULL,
  `saldo_provisi` DECIMAL(24,6) NOT NULL DEFAULT 0,
  `saldo_adm`     DECIMAL(24,6) NOT NULL DEFAULT 0,
  `saldo_biaya`   DECIMAL(24,6) NOT NULL DEFAULT 0,
  `keterangan`    VARCHAR(255)  NOT NULL DEFAULT '',
  PRIMARY KEY (`no_rekening`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Collateral, one row per collateral item and loan it secures
-- (no_rekening_agunan). jenis_agunan_detail / ikatan_agunan_detail are the
-- core's old kind and legal-bond codes ('1'..'3' liquid: deposits, savings,
-- gold; '5' vehicle; '6' land and buildings). alamat_agunan NULL = address
-- unknown here (the taken-over collateral details may know it);
-- penilai_independen names the independent appraiser (NULL or '' = none);
-- tgl_penilaian NULL or before 1900 = never appraised.
CREATE TABLE IF NOT EXISTS `kre_agunan` (
  `agunan_id`            VARCHAR(30)   NOT NULL,
  `no_rekening_agunan`   VARCHAR(30)   NOT NULL,
  `kode_kantor`          VARCHAR(10)   NOT NULL DEFAULT '',
  `jenis_agunan_detail`  VARCHAR(3)    NOT NULL DEFAULT '',
  `ikatan_agunan_detail` VARCHAR(3)    NOT NULL DEFAULT '',
  `alamat_agunan`        VARCHAR(255)  NULL DEFAULT NULL,
  `penilai_independen`   VARCHAR(100)  NULL DEFAULT NULL,
  `tgl_penilaian`        DATETIME      NULL DEFAULT NULL,
  `nilai_agunan`         DECIMAL(24,6) NOT NULL DEFAULT 0,
  `kend_no_mesin`        VARCHAR(50)   NOT NULL DEFAULT '',
  `tanah_no_shm`         VARCHAR(50)   NOT NULL DEFAULT '',
  `tanah_no_shgb`        VARCHAR(50)   NOT NULL DEFAULT '',
  PRIMARY KEY (`agunan_id`, `no_rekening_agunan`),
  KEY `idx_kre_agunan_rekening` (`no_rekening_agunan`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Loss-allowance calculation per account and process date (month end):
-- nilai_acuan = collateral reference value, nilai_diperhitungkan = value
-- counted against the allowance, ppapwd = allowance required.
CREATE TABLE IF NOT EXISTS `kre_ppapwd` (
  `tgl_proses`           DATE          NOT NULL,
  `no_rekening`          VARCHAR(30)   NOT NULL,
  `kolek`                TINYINT       NOT NULL DEFAULT 1,
  `nilai_acuan`          DECIMAL(24,6) NOT NULL DEFAULT 0,
  `nilai_diperhitungkan` DECIMAL(24,6) NOT NULL DEFAULT 0,
  `ppapwd`               DECIMAL(24,6) NOT NULL DEFAULT 0,
  PRIMARY KEY (`tgl_proses`, `no_rekening`),
  KEY `idx_kre_ppapwd_rek_tgl` (`no_rekening`, `tgl_proses`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- The core's economic-sector codes (sandi, as in kredit.bi_sektor_ekonomi)
-- mapped to the regulator's sector code of the report (sandi_mirel).
CREATE TABLE IF NOT EXISTS `lbi_2013_kre_sektor_ekonomi` (
  `sandi`       VARCHAR(10)  NOT NULL,
  `sandi_mirel` VARCHAR(6)   NOT NULL DEFAULT '',
  `keterangan`  VARCHAR(255) NOT NULL DEFAULT '',
  PRIMARY KEY (`sandi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
