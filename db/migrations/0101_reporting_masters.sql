-- Reporting masters: one row per account with the report attributes
-- (regulator codes) that the monthly imports take over, so codes a user has
-- set once stay with the account. Re-runnable: CREATE TABLE IF NOT EXISTS.

-- Savings accounts (Form 1100's import reads it, its entry window writes it).
CREATE TABLE IF NOT EXISTS `mirel_f1100_tabungan` (
  `kode_kantor`                      VARCHAR(3)     NOT NULL DEFAULT '',
  `nasabah_id`                       VARCHAR(20)    NOT NULL DEFAULT '',
  `no_rekening`                      VARCHAR(25)    NOT NULL,
  `jenis`                            VARCHAR(2)     NOT NULL DEFAULT '',
  `hubungan_bank`                    VARCHAR(2)     NOT NULL DEFAULT '',
  `golongan_nasabah`                 VARCHAR(3)     NOT NULL DEFAULT '',
  `lokasi_nasabah`                   VARCHAR(4)     NOT NULL DEFAULT '',
  `tgl_mulai`                        DATE           NULL DEFAULT NULL,
  `tgl_jatuh_tempo`                  DATE           NULL DEFAULT NULL,
  `suku_bunga`                       DECIMAL(24,6)  NOT NULL DEFAULT 0,
  `nominal`                          DECIMAL(24,6)  NOT NULL DEFAULT 0,
  `nominal_diblokir`                 DECIMAL(24,6)  NOT NULL DEFAULT 0,
  `alasan_blokir`                    VARCHAR(2)     NOT NULL DEFAULT '',
  `biaya_transaksi_belum_amortisasi` DECIMAL(24,6)  NOT NULL DEFAULT 0,
  `jumlah`                           DECIMAL(24,6)  NOT NULL DEFAULT 0,
  `no_identitas`                     VARCHAR(25)    NOT NULL DEFAULT '',
  `jenis_pep`                        VARCHAR(1)     NOT NULL DEFAULT '',
  `risiko_nasabah`                   VARCHAR(1)     NOT NULL DEFAULT '',
  `status_data`                      VARCHAR(1)     NOT NULL DEFAULT '',
  PRIMARY KEY (`no_rekening`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Time deposits: the savings master without `jenis`.
CREATE TABLE IF NOT EXISTS `mirel_f1200_deposito` (
  `kode_kantor`                      VARCHAR(3)     NOT NULL DEFAULT '',
  `nasabah_id`                       VARCHAR(20)    NOT NULL DEFAULT '',
  `no_rekening`                      VARCHAR(25)    NOT NULL,
  `hubungan_bank`                    VARCHAR(2)     NOT NULL DEFAULT '',
  `golongan_nasabah`                 VARCHAR(3)     NOT NULL DEFAULT '',
  `lokasi_nasabah`                   VARCHAR(4)     NOT NULL DEFAULT '',
  `tgl_mulai`                        DATE           NULL DEFAULT NULL,
  `tgl_jatuh_tempo`                  DATE           NULL DEFAULT NULL,
  `suku_bunga`                       DECIMAL(24,6)  NOT NULL DEFAULT 0,
  `nominal`                          DECIMAL(24,6)  NOT NULL DEFAULT 0,
  `nominal_diblokir`                 DECIMAL(24,6)  NOT NULL DEFAULT 0,
  `alasan_blokir`                    VARCHAR(2)     NOT NULL DEFAULT '',
  `biaya_transaksi_belum_amortisasi` DECIMAL(24,6)  NOT NULL DEFAULT 0,
  `jumlah`                           DECIMAL(24,6)  NOT NULL DEFAULT 0,
  `no_identitas`                     VARCHAR(25)    NOT NULL DEFAULT '',
  `jenis_pep`                        VARCHAR(1)     NOT NULL DEFAULT '',
  `risiko_nasabah`                   VARCHAR(1)     NOT NULL DEFAULT '',
  `status_data`                      VARCHAR(1)     NOT NULL DEFAULT '',
  PRIMARY KEY (`no_rekening`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Other banks' funds with this bank. Filled outside the program; Form 1300's
-- import only reads it.
CREATE TABLE IF NOT EXISTS `mirel_f1300_simpanan_bank_lain` (
  `no_rekening`                        VARCHAR(25)   NOT NULL,
  `jenis_bank`                         VARCHAR(3)    NOT NULL DEFAULT '',
  `sandi_bank`                         VARCHAR(6)    NOT NULL DEFAULT '',
  `lokasi_bank`                        VARCHAR(4)    NOT NULL DEFAULT '',
  `jenis`                              VARCHAR(2)    NOT NULL DEFAULT '',
  `hubungan_bank`                      VARCHAR(2)    NOT NULL DEFAULT '',
  `alasan_diblokir`                    VARCHAR(50)   NOT NULL DEFAULT '',
  `biaya_transaksi_belum_diamortisasi` DECIMAL(24,6) NOT NULL DEFAULT 0,
  PRIMARY KEY (`no_rekening`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Fixed and intangible assets per category, source and status, with the
-- ledger accounts of cost, depreciation and impairment (";"-separated).
CREATE TABLE IF NOT EXISTS `mirel_ref_ati_coa` (
  `id`                             INT          NOT NULL AUTO_INCREMENT,
  `sandi`                          VARCHAR(3)   NOT NULL DEFAULT '',
  `ati_tidak_berwujud`             VARCHAR(250) NOT NULL DEFAULT '',
  `selectable`                     SMALLINT     NOT NULL DEFAULT 1,
  `kode_old`                       VARCHAR(3)   NOT NULL DEFAULT '',
  `sandi_sumber_perolehan`         VARCHAR(2)   NOT NULL DEFAULT '',
  `sandi_status_aset`              VARCHAR(1)   NOT NULL DEFAULT '',
  `kode_perk_biaya_perolehan`      VARCHAR(250) NOT NULL DEFAULT '',
  `kode_perk_akumulasi_amortisasi` VARCHAR(250) NOT NULL DEFAULT '',
  `kode_perk_akumulasi_kerugian`   VARCHAR(250) NOT NULL DEFAULT '',
  PRIMARY KEY (`id`),
  UNIQUE KEY `uq_mirel_ref_ati_coa` (`sandi`, `sandi_sumber_perolehan`, `sandi_status_aset`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
