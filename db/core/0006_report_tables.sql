-- Tables the core-banking database keeps for the monthly report: the
-- standing report attributes of loans and placements that the report
-- program writes, the details of taken-over and written-off loans, and the
-- map of money-laundering report lines to transaction codes. Run inside the
-- core-banking database; re-runnable (CREATE TABLE IF NOT EXISTS only).
-- Widths of the report columns follow the report forms.

-- Standing report attributes of each loan, written by the report program's
-- loan import the first time it meets a loan and never changed after that.
-- The import inserts without a column list, so the ORDER of these 57
-- columns is part of the contract: the loan form's columns 2-18 with the
-- customer number as nasabah_id and the branch code as sandi_cabang, then
-- its columns 19-58 under their own names. Everything but the key may be
-- NULL: the import's LEFT JOINs yield NULL where the core has no value (no
-- sector mapping, no customer row), and the row must still be written.
CREATE TABLE IF NOT EXISTS `mirel_f0600_kredit` (
  `sandi_cabang`                     VARCHAR(3)    NULL DEFAULT NULL,
  `nasabah_id`                       VARCHAR(20)   NULL DEFAULT NULL,
  `no_identitas`                     VARCHAR(25)   NULL DEFAULT NULL,
  `kode_kelompok_kredit`             VARCHAR(15)   NULL DEFAULT NULL,
  `no_rekening`                      VARCHAR(25)   NOT NULL,
  `jenis`                            VARCHAR(2)    NULL DEFAULT NULL,
  `status_restrukturisasi`           VARCHAR(2)    NULL DEFAULT NULL,
  `jenis_penggunaan`                 VARCHAR(2)    NULL DEFAULT NULL,
  `hubungan_bank`                    VARCHAR(2)    NULL DEFAULT NULL,
  `sumber_dana_pelunasan`            VARCHAR(2)    NULL DEFAULT NULL,
  `periode_pembayaran_pokok`         VARCHAR(1)    NULL DEFAULT NULL,
  `periode_pembayaran_bunga`         VARCHAR(1)    NULL DEFAULT NULL,
  `jangka_waktu_mulai`               DATE          NULL DEFAULT NULL,
  `jangka_waktu_jatuh_tempo`         DATE          NULL DEFAULT NULL,
  `angsuran_pokok_pertama`           DATE          NULL DEFAULT NULL,
  `kualitas`                         VARCHAR(1)    NULL DEFAULT NULL,
  `tgl_mulai_macet`                  DATE          NULL DEFAULT NULL,
  `jml_hari_tunggakan_pokok`         DECIMAL(24,6) NULL DEFAULT NULL,
  `jml_hari_tunggakan_bunga`         DECIMAL(24,6) NULL DEFAULT NULL,
  `nominal_tunggakan_pokok`          DECIMAL(24,6) NULL DEFAULT NULL,
  `nominal_tunggakan_bunga`          DECIMAL(24,6) NULL DEFAULT NULL,
  `jenis_debitur`                    VARCHAR(3)    NULL DEFAULT NULL,
  `sandi_bank`                       VARCHAR(6)    NULL DEFAULT NULL,
  `sektor_ekonomi`                   VARCHAR(6)    NULL DEFAULT NULL,
  `kategori_usaha`                   VARCHAR(1)    NULL DEFAULT NULL,
  `lokasi_penggunaan`                VARCHAR(4)    NULL DEFAULT NULL,
  `suku_bunga_persentase`            DECIMAL(24,6) NULL DEFAULT NULL,
  `suku_bunga_cara_hitung`           VARCHAR(2)    NULL DEFAULT NULL,
  `golongan_penjamin`                VARCHAR(3)    NULL DEFAULT NULL,
  `bagian_dijamin`                   DECIMAL(24,6) NULL DEFAULT NULL,
  `agunan_likuid_nilai`              DECIMAL(24,6) NULL DEFAULT NULL,
  `agunan_nonlikuid_nilai_ppap`      DECIMAL(24,6) NULL DEFAULT NULL,
  `kelonggaran_tarik`                DECIMAL(24,6) NULL DEFAULT NULL,
  `plafon_awal`                      DECIMAL(24,6) NULL DEFAULT NULL,
  `plafon_efektif`                   DECIMAL(24,6) NULL DEFAULT NULL,
  `baki_debet`                       DECIMAL(24,6) NULL DEFAULT NULL,
  `provisi_belum_amortisasi`         DECIMAL(24,6) NULL DEFAULT NULL,
  `biaya_transaksi_belum_amortisasi` DECIMAL(24,6) NULL DEFAULT NULL,
  `pendapatan_bunga_ditangguhkan`    DECIMAL(24,6) NULL DEFAULT NULL,
  `cadangan_kerugian`                DECIMAL(24,6) NULL DEFAULT NULL,
  `baki_debet_neto`                  DECIMAL(24,6) NULL DEFAULT NULL,
  `ppap_dibentuk`                    DECIMAL(24,6) NULL DEFAULT NULL,
  `ppap_kelebihan`                   DECIMAL(24,6) NULL DEFAULT NULL,
  `pyad`                             DECIMAL(24,6) NULL DEFAULT NULL,
  `pad`                              DECIMAL(24,6) NULL DEFAULT NULL,
  `status_bmpk`                      VARCHAR(2)    NULL DEFAULT NULL,
  `sifat_kredit`                     VARCHAR(1)    NULL DEFAULT NULL,
  `kredit_program_pemerintah`        VARCHAR(2)    NULL DEFAULT NULL,
  `sektor_kur`                       VARCHAR(2)    NULL DEFAULT NULL,
  `tgl_akad_awal`                    DATE          NULL DEFAULT NULL,
  `tgl_akad_akhir`                   DATE          NULL DEFAULT NULL,
  `sandi_lpbbti`                     VARCHAR(6)    NULL DEFAULT NULL,
  `ckpn_baik`                        DECIMAL(24,6) NULL DEFAULT NULL,
  `ckpn_kurang_baik`                 DECIMAL(24,6) NULL DEFAULT NULL,
  `ckpn_tidak_baik`                  DECIMAL(24,6) NULL DEFAULT NULL,
  `klasifikasi_aset`                 VARCHAR(1)    NULL DEFAULT NULL,
  `jenis_ckpn`                       VARCHAR(1)    NULL DEFAULT NULL,
  PRIMARY KEY (`no_rekening`),
  KEY `idx_mirel_f0600_kredit_nasabah` (`nasabah_id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Details of collateral taken over (AYDA) per loan account, kept by the
-- bank: the address when kre_agunan has none, the take-over date, the
-- accumulated impairment and the net realisable value. The taken-over
-- collateral import names tgl_pengambilalihan and akumulasi_kerugian
-- without a table prefix, so no other table it joins may have them.
CREATE TABLE IF NOT EXISTS `mirel_f0700_ayda` (
  `no_rekening`         VARCHAR(30)   NOT NULL,
  `alamat_agunan`       VARCHAR(150)  NOT NULL DEFAULT '',
  `tgl_pengambilalihan` DATE          NULL DEFAULT NULL,
  `akumulasi_kerugian`  DECIMAL(24,6) NOT NULL DEFAULT 0,
  `nilai_bersih`        DECIMAL(24,6) NOT NULL DEFAULT 0,
  PRIMARY KEY (`no_rekening`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Details of written-off loans as last recorded by the bank: the
-- written-off asset form's columns 5-18 under their own names, one row per
-- account. The report program only reads it; blank codes fall back to the
-- loan form's values or the defaults of the import.
CREATE TABLE IF NOT EXISTS `mirel_f1500_debius` (
  `no_rekening`                              VARCHAR(25)   NOT NULL,
  `jenis`                                    VARCHAR(2)    NOT NULL DEFAULT '',
  `golongan_debitur`                         VARCHAR(3)    NOT NULL DEFAULT '',
  `hubungan_bank`                            VARCHAR(2)    NOT NULL DEFAULT '',
  `tgl_hapus_buku`                           DATE          NULL DEFAULT NULL,
  `saldo_pokok_hapus_buku`                   DECIMAL(24,6) NOT NULL DEFAULT 0,
  `saldo_pokok_akumulasi_tertagih`           DECIMAL(24,6) NOT NULL DEFAULT 0,
  `saldo_pokok_per_posisi_laporan`           DECIMAL(24,6) NOT NULL DEFAULT 0,
  `tunggakan_bunga_hapus_buku`               DECIMAL(24,6) NOT NULL DEFAULT 0,
  `tunggakan_bunga_akumulasi_tertagih`       DECIMAL(24,6) NOT NULL DEFAULT 0,
  `tunggakan_bunga_akumulasi_bunga_berjalan` DECIMAL(24,6) NOT NULL DEFAULT 0,
  `tunggakan_bungan_per_posisi_laporan`      DECIMAL(24,6) NOT NULL DEFAULT 0,
  `agunan_jenis`                             VARCHAR(3)    NOT NULL DEFAULT '',
  `agunan_alamat`                            VARCHAR(150)  NOT NULL DEFAULT '',
  `agunan_nilai`                             DECIMAL(24,6) NOT NULL DEFAULT 0,
  PRIMARY KEY (`no_rekening`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Standing report attributes of each placement with another bank: the
-- placements form's columns under their own names, keyed by the placement
-- account. The report program's placement import creates a row for every
-- placement and refreshes only jumlah, ppap, pyad and status_bmpk; the
-- codes are the bank's to fill. The import reads it from the working
-- database, which therefore needs a view of the same name onto this table.
CREATE TABLE IF NOT EXISTS `mirel_f0500_aba` (
  `no_rekening`              VARCHAR(25)   NOT NULL,
  `sandi_kantor`             VARCHAR(3)    NOT NULL DEFAULT '',
  `sandi_bank`               VARCHAR(6)    NOT NULL DEFAULT '',
  `lokasi_bank`              VARCHAR(4)    NOT NULL DEFAULT '',
  `jenis`                    VARCHAR(2)    NOT NULL DEFAULT '',
  `hubungan_bank`            VARCHAR(2)    NOT NULL DEFAULT '',
  `jangka_waktu_mulai`       DATE          NULL DEFAULT NULL,
  `jangka_waktu_jatuh_tempo` DATE          NULL DEFAULT NULL,
  `kualitas`                 VARCHAR(1)    NOT NULL DEFAULT '',
  `suku_bunga`               DECIMAL(24,6) NOT NULL DEFAULT 0,
  `jumlah`                   DECIMAL(24,6) NOT NULL DEFAULT 0,
  `nominal_dijaminkan`       DECIMAL(24,6) NOT NULL DEFAULT 0,
  `alasan_blokir`            VARCHAR(2)    NOT NULL DEFAULT '',
  `ppap`                     DECIMAL(24,6) NOT NULL DEFAULT 0,
  `pyad`                     DECIMAL(24,6) NOT NULL DEFAULT 0,
  `pad`                      DECIMAL(24,6) NOT NULL DEFAULT 0,
  `status_bmpk`              VARCHAR(2)    NOT NULL DEFAULT '',
  `id_pihak_lawan`           VARCHAR(20)   NOT NULL DEFAULT '',
  `ckpn_baik`                DECIMAL(24,6) NOT NULL DEFAULT 0,
  `ckpn_kurang_baik`         DECIMAL(24,6) NOT NULL DEFAULT 0,
  `ckpn_tidak_baik`          DECIMAL(24,6) NOT NULL DEFAULT 0,
  `klasifikasi_aset`         VARCHAR(1)    NOT NULL DEFAULT '',
  `jenis_ckpn`               VARCHAR(1)    NOT NULL DEFAULT '',
  PRIMARY KEY (`no_rekening`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Which transactions make up each line of the money-laundering risk report
-- (get_nilai_0015): a line (sandi_pos, the report's line code) counts the
-- transactions of module modul ('TAB' savings tabtrans, 'DEP' deposits
-- deptrans, 'KRE' loans kretrans) with core transaction code kode_trans and
-- a principal of at least nominal_minimal (0 = any amount). A line without
-- rows answers 0;0.
CREATE TABLE IF NOT EXISTS `tppu_pos_transaksi` (
  `sandi_pos`       VARCHAR(10)   NOT NULL,
  `modul`           VARCHAR(3)    NOT NULL,
  `kode_trans`      VARCHAR(10)   NOT NULL,
  `nominal_minimal` DECIMAL(24,6) NOT NULL DEFAULT 0,
  `keterangan`      VARCHAR(255)  NOT NULL DEFAULT '',
  PRIMARY KEY (`sandi_pos`, `modul`, `kode_trans`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
