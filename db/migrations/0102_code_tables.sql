-- The regulator's code lists every coded column of the catalogue named when
-- this step was released. Frozen: a later list or column is a new numbered file.

CREATE TABLE IF NOT EXISTS `mirel_ref_alasan_blokir` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `sandi` VARCHAR(20) NOT NULL DEFAULT '',
  `alasan_blokir` VARCHAR(250) NOT NULL DEFAULT '',
  `selectable` SMALLINT NOT NULL DEFAULT 1,
  PRIMARY KEY (`id`),
  KEY `idx_mirel_ref_alasan_blokir_sandi` (`sandi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
ALTER TABLE `mirel_ref_alasan_blokir` ADD COLUMN IF NOT EXISTS `alasan_blokir` VARCHAR(250) NOT NULL DEFAULT '';
CREATE TABLE IF NOT EXISTS `mirel_ref_ati_tidak_berwujud` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `sandi` VARCHAR(20) NOT NULL DEFAULT '',
  `ati_tidak_berwujud` VARCHAR(250) NOT NULL DEFAULT '',
  `selectable` SMALLINT NOT NULL DEFAULT 1,
  PRIMARY KEY (`id`),
  KEY `idx_mirel_ref_ati_tidak_berwujud_sandi` (`sandi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
ALTER TABLE `mirel_ref_ati_tidak_berwujud` ADD COLUMN IF NOT EXISTS `ati_tidak_berwujud` VARCHAR(250) NOT NULL DEFAULT '';
CREATE TABLE IF NOT EXISTS `mirel_ref_cara_perhitungan_bunga` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `sandi` VARCHAR(20) NOT NULL DEFAULT '',
  `cara_perhitungan_bunga` VARCHAR(250) NOT NULL DEFAULT '',
  `selectable` SMALLINT NOT NULL DEFAULT 1,
  PRIMARY KEY (`id`),
  KEY `idx_mirel_ref_cara_perhitungan_bunga_sandi` (`sandi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
ALTER TABLE `mirel_ref_cara_perhitungan_bunga` ADD COLUMN IF NOT EXISTS `cara_perhitungan_bunga` VARCHAR(250) NOT NULL DEFAULT '';
CREATE TABLE IF NOT EXISTS `mirel_ref_gol_pihak_lawan` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `sandi` VARCHAR(20) NOT NULL DEFAULT '',
  `gol_pihak_lawan` VARCHAR(250) NOT NULL DEFAULT '',
  `selectable` SMALLINT NOT NULL DEFAULT 1,
  PRIMARY KEY (`id`),
  KEY `idx_mirel_ref_gol_pihak_lawan_sandi` (`sandi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
ALTER TABLE `mirel_ref_gol_pihak_lawan` ADD COLUMN IF NOT EXISTS `gol_pihak_lawan` VARCHAR(250) NOT NULL DEFAULT '';
CREATE TABLE IF NOT EXISTS `mirel_ref_group` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `sandi` VARCHAR(20) NOT NULL DEFAULT '',
  `nama_group` VARCHAR(250) NOT NULL DEFAULT '',
  `selectable` SMALLINT NOT NULL DEFAULT 1,
  PRIMARY KEY (`id`),
  KEY `idx_mirel_ref_group_sandi` (`sandi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
ALTER TABLE `mirel_ref_group` ADD COLUMN IF NOT EXISTS `nama_group` VARCHAR(250) NOT NULL DEFAULT '';
CREATE TABLE IF NOT EXISTS `mirel_ref_hub_dengan_bank` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `sandi` VARCHAR(20) NOT NULL DEFAULT '',
  `hub_dengan_bank` VARCHAR(250) NOT NULL DEFAULT '',
  `selectable` SMALLINT NOT NULL DEFAULT 1,
  PRIMARY KEY (`id`),
  KEY `idx_mirel_ref_hub_dengan_bank_sandi` (`sandi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
ALTER TABLE `mirel_ref_hub_dengan_bank` ADD COLUMN IF NOT EXISTS `hub_dengan_bank` VARCHAR(250) NOT NULL DEFAULT '';
CREATE TABLE IF NOT EXISTS `mirel_ref_hub_dengan_bank_kredit` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `sandi` VARCHAR(20) NOT NULL DEFAULT '',
  `hub_dengan_bank_kredit` VARCHAR(250) NOT NULL DEFAULT '',
  `selectable` SMALLINT NOT NULL DEFAULT 1,
  PRIMARY KEY (`id`),
  KEY `idx_mirel_ref_hub_dengan_bank_kredit_sandi` (`sandi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
ALTER TABLE `mirel_ref_hub_dengan_bank_kredit` ADD COLUMN IF NOT EXISTS `hub_dengan_bank_kredit` VARCHAR(250) NOT NULL DEFAULT '';
CREATE TABLE IF NOT EXISTS `mirel_ref_hub_pihak_terkait` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `sandi` VARCHAR(20) NOT NULL DEFAULT '',
  `hub_pihak_terkait` VARCHAR(250) NOT NULL DEFAULT '',
  `selectable` SMALLINT NOT NULL DEFAULT 1,
  PRIMARY KEY (`id`),
  KEY `idx_mirel_ref_hub_pihak_terkait_sandi` (`sandi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
ALTER TABLE `mirel_ref_hub_pihak_terkait` ADD COLUMN IF NOT EXISTS `hub_pihak_terkait` VARCHAR(250) NOT NULL DEFAULT '';
CREATE TABLE IF NOT EXISTS `mirel_ref_jabatan_organ` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `sandi` VARCHAR(20) NOT NULL DEFAULT '',
  `jabatan_organ` VARCHAR(250) NOT NULL DEFAULT '',
  `selectable` SMALLINT NOT NULL DEFAULT 1,
  PRIMARY KEY (`id`),
  KEY `idx_mirel_ref_jabatan_organ_sandi` (`sandi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
ALTER TABLE `mirel_ref_jabatan_organ` ADD COLUMN IF NOT EXISTS `jabatan_organ` VARCHAR(250) NOT NULL DEFAULT '';
CREATE TABLE IF NOT EXISTS `mirel_ref_jabatan_pengurus` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `sandi` VARCHAR(20) NOT NULL DEFAULT '',
  `jabatan_pengurus` VARCHAR(250) NOT NULL DEFAULT '',
  `selectable` SMALLINT NOT NULL DEFAULT 1,
  PRIMARY KEY (`id`),
  KEY `idx_mirel_ref_jabatan_pengurus_sandi` (`sandi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
ALTER TABLE `mirel_ref_jabatan_pengurus` ADD COLUMN IF NOT EXISTS `jabatan_pengurus` VARCHAR(250) NOT NULL DEFAULT '';
CREATE TABLE IF NOT EXISTS `mirel_ref_jenis_agunan` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `sandi` VARCHAR(20) NOT NULL DEFAULT '',
  `jenis_agunan` VARCHAR(250) NOT NULL DEFAULT '',
  `selectable` SMALLINT NOT NULL DEFAULT 1,
  `kode_jenis_agunan_old` VARCHAR(10) NOT NULL DEFAULT '',
  `kode_ikatan_hukum_old` VARCHAR(10) NOT NULL DEFAULT '',
  PRIMARY KEY (`id`),
  KEY `idx_mirel_ref_jenis_agunan_sandi` (`sandi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
ALTER TABLE `mirel_ref_jenis_agunan` ADD COLUMN IF NOT EXISTS `jenis_agunan` VARCHAR(250) NOT NULL DEFAULT '';
ALTER TABLE `mirel_ref_jenis_agunan` ADD COLUMN IF NOT EXISTS `kode_jenis_agunan_old` VARCHAR(10) NOT NULL DEFAULT '';
ALTER TABLE `mirel_ref_jenis_agunan` ADD COLUMN IF NOT EXISTS `kode_ikatan_hukum_old` VARCHAR(10) NOT NULL DEFAULT '';
CREATE TABLE IF NOT EXISTS `mirel_ref_jenis_agunan_diambilalih` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `sandi` VARCHAR(20) NOT NULL DEFAULT '',
  `jenis_agunan_diambilalih` VARCHAR(250) NOT NULL DEFAULT '',
  `selectable` SMALLINT NOT NULL DEFAULT 1,
  PRIMARY KEY (`id`),
  KEY `idx_mirel_ref_jenis_agunan_diambilalih_sandi` (`sandi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
ALTER TABLE `mirel_ref_jenis_agunan_diambilalih` ADD COLUMN IF NOT EXISTS `jenis_agunan_diambilalih` VARCHAR(250) NOT NULL DEFAULT '';
CREATE TABLE IF NOT EXISTS `mirel_ref_jenis_aset_hapus_buku` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `sandi` VARCHAR(20) NOT NULL DEFAULT '',
  `jenis_aset_hapus_buku` VARCHAR(250) NOT NULL DEFAULT '',
  `selectable` SMALLINT NOT NULL DEFAULT 1,
  PRIMARY KEY (`id`),
  KEY `idx_mirel_ref_jenis_aset_hapus_buku_sandi` (`sandi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
ALTER TABLE `mirel_ref_jenis_aset_hapus_buku` ADD COLUMN IF NOT EXISTS `jenis_aset_hapus_buku` VARCHAR(250) NOT NULL DEFAULT '';
CREATE TABLE IF NOT EXISTS `mirel_ref_jenis_aset_produktif` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `sandi` VARCHAR(20) NOT NULL DEFAULT '',
  `jenis_aset_produktif` VARCHAR(250) NOT NULL DEFAULT '',
  `selectable` SMALLINT NOT NULL DEFAULT 1,
  PRIMARY KEY (`id`),
  KEY `idx_mirel_ref_jenis_aset_produktif_sandi` (`sandi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
ALTER TABLE `mirel_ref_jenis_aset_produktif` ADD COLUMN IF NOT EXISTS `jenis_aset_produktif` VARCHAR(250) NOT NULL DEFAULT '';
CREATE TABLE IF NOT EXISTS `mirel_ref_jenis_ckpn` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `sandi` VARCHAR(20) NOT NULL DEFAULT '',
  `jenis_ckpn` VARCHAR(250) NOT NULL DEFAULT '',
  `selectable` SMALLINT NOT NULL DEFAULT 1,
  PRIMARY KEY (`id`),
  KEY `idx_mirel_ref_jenis_ckpn_sandi` (`sandi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
ALTER TABLE `mirel_ref_jenis_ckpn` ADD COLUMN IF NOT EXISTS `jenis_ckpn` VARCHAR(250) NOT NULL DEFAULT '';
CREATE TABLE IF NOT EXISTS `mirel_ref_jenis_identitas` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `sandi` VARCHAR(20) NOT NULL DEFAULT '',
  `jenis_identitas` VARCHAR(250) NOT NULL DEFAULT '',
  `selectable` SMALLINT NOT NULL DEFAULT 1,
  PRIMARY KEY (`id`),
  KEY `idx_mirel_ref_jenis_identitas_sandi` (`sandi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
ALTER TABLE `mirel_ref_jenis_identitas` ADD COLUMN IF NOT EXISTS `jenis_identitas` VARCHAR(250) NOT NULL DEFAULT '';
CREATE TABLE IF NOT EXISTS `mirel_ref_jenis_kantor` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `sandi` VARCHAR(20) NOT NULL DEFAULT '',
  `nama_jenis_kantor` VARCHAR(250) NOT NULL DEFAULT '',
  `selectable` SMALLINT NOT NULL DEFAULT 1,
  PRIMARY KEY (`id`),
  KEY `idx_mirel_ref_jenis_kantor_sandi` (`sandi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
ALTER TABLE `mirel_ref_jenis_kantor` ADD COLUMN IF NOT EXISTS `nama_jenis_kantor` VARCHAR(250) NOT NULL DEFAULT '';
CREATE TABLE IF NOT EXISTS `mirel_ref_jenis_kegiatan_usaha` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `sandi` VARCHAR(20) NOT NULL DEFAULT '',
  `jenis_kegiatan_usaha` VARCHAR(250) NOT NULL DEFAULT '',
  `selectable` SMALLINT NOT NULL DEFAULT 1,
  PRIMARY KEY (`id`),
  KEY `idx_mirel_ref_jenis_kegiatan_usaha_sandi` (`sandi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
ALTER TABLE `mirel_ref_jenis_kegiatan_usaha` ADD COLUMN IF NOT EXISTS `jenis_kegiatan_usaha` VARCHAR(250) NOT NULL DEFAULT '';
CREATE TABLE IF NOT EXISTS `mirel_ref_jenis_kelamin` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `sandi` VARCHAR(20) NOT NULL DEFAULT '',
  `jenis_kelamin` VARCHAR(250) NOT NULL DEFAULT '',
  `selectable` SMALLINT NOT NULL DEFAULT 1,
  PRIMARY KEY (`id`),
  KEY `idx_mirel_ref_jenis_kelamin_sandi` (`sandi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
ALTER TABLE `mirel_ref_jenis_kelamin` ADD COLUMN IF NOT EXISTS `jenis_kelamin` VARCHAR(250) NOT NULL DEFAULT '';
CREATE TABLE IF NOT EXISTS `mirel_ref_jenis_lembaga_pemeringkat` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `sandi` VARCHAR(20) NOT NULL DEFAULT '',
  `jenis_lembaga_pemeringkat` VARCHAR(250) NOT NULL DEFAULT '',
  `selectable` SMALLINT NOT NULL DEFAULT 1,
  PRIMARY KEY (`id`),
  KEY `idx_mirel_ref_jenis_lembaga_pemeringkat_sandi` (`sandi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
ALTER TABLE `mirel_ref_jenis_lembaga_pemeringkat` ADD COLUMN IF NOT EXISTS `jenis_lembaga_pemeringkat` VARCHAR(250) NOT NULL DEFAULT '';
CREATE TABLE IF NOT EXISTS `mirel_ref_jenis_modal` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `sandi` VARCHAR(20) NOT NULL DEFAULT '',
  `jenis_modal` VARCHAR(250) NOT NULL DEFAULT '',
  `selectable` SMALLINT NOT NULL DEFAULT 1,
  PRIMARY KEY (`id`),
  KEY `idx_mirel_ref_jenis_modal_sandi` (`sandi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
ALTER TABLE `mirel_ref_jenis_modal` ADD COLUMN IF NOT EXISTS `jenis_modal` VARCHAR(250) NOT NULL DEFAULT '';
CREATE TABLE IF NOT EXISTS `mirel_ref_jenis_pemilik` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `sandi` VARCHAR(20) NOT NULL DEFAULT '',
  `jenis_pemilik` VARCHAR(250) NOT NULL DEFAULT '',
  `selectable` SMALLINT NOT NULL DEFAULT 1,
  PRIMARY KEY (`id`),
  KEY `idx_mirel_ref_jenis_pemilik_sandi` (`sandi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
ALTER TABLE `mirel_ref_jenis_pemilik` ADD COLUMN IF NOT EXISTS `jenis_pemilik` VARCHAR(250) NOT NULL DEFAULT '';
CREATE TABLE IF NOT EXISTS `mirel_ref_jenis_penempatan` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `sandi` VARCHAR(20) NOT NULL DEFAULT '',
  `jenis_penempatan` VARCHAR(250) NOT NULL DEFAULT '',
  `selectable` SMALLINT NOT NULL DEFAULT 1,
  PRIMARY KEY (`id`),
  KEY `idx_mirel_ref_jenis_penempatan_sandi` (`sandi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
ALTER TABLE `mirel_ref_jenis_penempatan` ADD COLUMN IF NOT EXISTS `jenis_penempatan` VARCHAR(250) NOT NULL DEFAULT '';
CREATE TABLE IF NOT EXISTS `mirel_ref_jenis_penggunaan` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `sandi` VARCHAR(20) NOT NULL DEFAULT '',
  `jenis_penggunaan` VARCHAR(250) NOT NULL DEFAULT '',
  `selectable` SMALLINT NOT NULL DEFAULT 1,
  PRIMARY KEY (`id`),
  KEY `idx_mirel_ref_jenis_penggunaan_sandi` (`sandi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
ALTER TABLE `mirel_ref_jenis_penggunaan` ADD COLUMN IF NOT EXISTS `jenis_penggunaan` VARCHAR(250) NOT NULL DEFAULT '';
CREATE TABLE IF NOT EXISTS `mirel_ref_jenis_pep` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `sandi` VARCHAR(20) NOT NULL DEFAULT '',
  `jenis_pep` VARCHAR(250) NOT NULL DEFAULT '',
  `selectable` SMALLINT NOT NULL DEFAULT 1,
  PRIMARY KEY (`id`),
  KEY `idx_mirel_ref_jenis_pep_sandi` (`sandi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
ALTER TABLE `mirel_ref_jenis_pep` ADD COLUMN IF NOT EXISTS `jenis_pep` VARCHAR(250) NOT NULL DEFAULT '';
CREATE TABLE IF NOT EXISTS `mirel_ref_jenis_pihak_terkait` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `sandi` VARCHAR(20) NOT NULL DEFAULT '',
  `jenis_pihak_terkait` VARCHAR(250) NOT NULL DEFAULT '',
  `selectable` SMALLINT NOT NULL DEFAULT 1,
  PRIMARY KEY (`id`),
  KEY `idx_mirel_ref_jenis_pihak_terkait_sandi` (`sandi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
ALTER TABLE `mirel_ref_jenis_pihak_terkait` ADD COLUMN IF NOT EXISTS `jenis_pihak_terkait` VARCHAR(250) NOT NULL DEFAULT '';
CREATE TABLE IF NOT EXISTS `mirel_ref_jenis_pinjaman_yang_diterima` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `sandi` VARCHAR(20) NOT NULL DEFAULT '',
  `pinjaman_yang_diterima` VARCHAR(250) NOT NULL DEFAULT '',
  `selectable` SMALLINT NOT NULL DEFAULT 1,
  PRIMARY KEY (`id`),
  KEY `idx_mirel_ref_jenis_pinjaman_yang_diterima_sandi` (`sandi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
ALTER TABLE `mirel_ref_jenis_pinjaman_yang_diterima` ADD COLUMN IF NOT EXISTS `pinjaman_yang_diterima` VARCHAR(250) NOT NULL DEFAULT '';
CREATE TABLE IF NOT EXISTS `mirel_ref_jenis_properti` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `sandi` VARCHAR(20) NOT NULL DEFAULT '',
  `jenis_properti` VARCHAR(250) NOT NULL DEFAULT '',
  `selectable` SMALLINT NOT NULL DEFAULT 1,
  PRIMARY KEY (`id`),
  KEY `idx_mirel_ref_jenis_properti_sandi` (`sandi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
ALTER TABLE `mirel_ref_jenis_properti` ADD COLUMN IF NOT EXISTS `jenis_properti` VARCHAR(250) NOT NULL DEFAULT '';
CREATE TABLE IF NOT EXISTS `mirel_ref_jenis_rasio` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `sandi` VARCHAR(20) NOT NULL DEFAULT '',
  `jenis_rasio` VARCHAR(250) NOT NULL DEFAULT '',
  `selectable` SMALLINT NOT NULL DEFAULT 1,
  PRIMARY KEY (`id`),
  KEY `idx_mirel_ref_jenis_rasio_sandi` (`sandi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
ALTER TABLE `mirel_ref_jenis_rasio` ADD COLUMN IF NOT EXISTS `jenis_rasio` VARCHAR(250) NOT NULL DEFAULT '';
CREATE TABLE IF NOT EXISTS `mirel_ref_jenis_setoran_modal` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `sandi` VARCHAR(20) NOT NULL DEFAULT '',
  `jenis_setoran` VARCHAR(250) NOT NULL DEFAULT '',
  `selectable` SMALLINT NOT NULL DEFAULT 1,
  PRIMARY KEY (`id`),
  KEY `idx_mirel_ref_jenis_setoran_modal_sandi` (`sandi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
ALTER TABLE `mirel_ref_jenis_setoran_modal` ADD COLUMN IF NOT EXISTS `jenis_setoran` VARCHAR(250) NOT NULL DEFAULT '';
CREATE TABLE IF NOT EXISTS `mirel_ref_jenis_surat_berharga` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `sandi` VARCHAR(20) NOT NULL DEFAULT '',
  `jenis_surat_berharga` VARCHAR(250) NOT NULL DEFAULT '',
  `selectable` SMALLINT NOT NULL DEFAULT 1,
  PRIMARY KEY (`id`),
  KEY `idx_mirel_ref_jenis_surat_berharga_sandi` (`sandi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
ALTER TABLE `mirel_ref_jenis_surat_berharga` ADD COLUMN IF NOT EXISTS `jenis_surat_berharga` VARCHAR(250) NOT NULL DEFAULT '';
CREATE TABLE IF NOT EXISTS `mirel_ref_jenis_tabungan` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `sandi` VARCHAR(20) NOT NULL DEFAULT '',
  `jenis_tabungan` VARCHAR(250) NOT NULL DEFAULT '',
  `selectable` SMALLINT NOT NULL DEFAULT 1,
  PRIMARY KEY (`id`),
  KEY `idx_mirel_ref_jenis_tabungan_sandi` (`sandi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
ALTER TABLE `mirel_ref_jenis_tabungan` ADD COLUMN IF NOT EXISTS `jenis_tabungan` VARCHAR(250) NOT NULL DEFAULT '';
CREATE TABLE IF NOT EXISTS `mirel_ref_jenis_tagihan` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `sandi` VARCHAR(20) NOT NULL DEFAULT '',
  `jenis_tagihan` VARCHAR(250) NOT NULL DEFAULT '',
  `selectable` SMALLINT NOT NULL DEFAULT 1,
  PRIMARY KEY (`id`),
  KEY `idx_mirel_ref_jenis_tagihan_sandi` (`sandi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
ALTER TABLE `mirel_ref_jenis_tagihan` ADD COLUMN IF NOT EXISTS `jenis_tagihan` VARCHAR(250) NOT NULL DEFAULT '';
CREATE TABLE IF NOT EXISTS `mirel_ref_jenis_usaha` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `sandi` VARCHAR(20) NOT NULL DEFAULT '',
  `jenis_usaha` VARCHAR(250) NOT NULL DEFAULT '',
  `selectable` SMALLINT NOT NULL DEFAULT 1,
  PRIMARY KEY (`id`),
  KEY `idx_mirel_ref_jenis_usaha_sandi` (`sandi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
ALTER TABLE `mirel_ref_jenis_usaha` ADD COLUMN IF NOT EXISTS `jenis_usaha` VARCHAR(250) NOT NULL DEFAULT '';
CREATE TABLE IF NOT EXISTS `mirel_ref_kantor` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `sandi` VARCHAR(20) NOT NULL DEFAULT '',
  `keterangan` VARCHAR(250) NOT NULL DEFAULT '',
  `selectable` SMALLINT NOT NULL DEFAULT 1,
  PRIMARY KEY (`id`),
  KEY `idx_mirel_ref_kantor_sandi` (`sandi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
ALTER TABLE `mirel_ref_kantor` ADD COLUMN IF NOT EXISTS `keterangan` VARCHAR(250) NOT NULL DEFAULT '';
CREATE TABLE IF NOT EXISTS `mirel_ref_kantor_ojk` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `sandi` VARCHAR(20) NOT NULL DEFAULT '',
  `nama_kantor` VARCHAR(250) NOT NULL DEFAULT '',
  `selectable` SMALLINT NOT NULL DEFAULT 1,
  PRIMARY KEY (`id`),
  KEY `idx_mirel_ref_kantor_ojk_sandi` (`sandi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
ALTER TABLE `mirel_ref_kantor_ojk` ADD COLUMN IF NOT EXISTS `nama_kantor` VARCHAR(250) NOT NULL DEFAULT '';
CREATE TABLE IF NOT EXISTS `mirel_ref_keanggotaan_komite` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `sandi` VARCHAR(20) NOT NULL DEFAULT '',
  `keanggotaan_komite` VARCHAR(250) NOT NULL DEFAULT '',
  `selectable` SMALLINT NOT NULL DEFAULT 1,
  PRIMARY KEY (`id`),
  KEY `idx_mirel_ref_keanggotaan_komite_sandi` (`sandi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
ALTER TABLE `mirel_ref_keanggotaan_komite` ADD COLUMN IF NOT EXISTS `keanggotaan_komite` VARCHAR(250) NOT NULL DEFAULT '';
CREATE TABLE IF NOT EXISTS `mirel_ref_kepemilikan` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `sandi` VARCHAR(20) NOT NULL DEFAULT '',
  `status_perubahan` VARCHAR(250) NOT NULL DEFAULT '',
  `selectable` SMALLINT NOT NULL DEFAULT 1,
  PRIMARY KEY (`id`),
  KEY `idx_mirel_ref_kepemilikan_sandi` (`sandi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
ALTER TABLE `mirel_ref_kepemilikan` ADD COLUMN IF NOT EXISTS `status_perubahan` VARCHAR(250) NOT NULL DEFAULT '';
CREATE TABLE IF NOT EXISTS `mirel_ref_kepemilikan_gedung` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `sandi` VARCHAR(20) NOT NULL DEFAULT '',
  `kepemilikan_gedung` VARCHAR(250) NOT NULL DEFAULT '',
  `selectable` SMALLINT NOT NULL DEFAULT 1,
  PRIMARY KEY (`id`),
  KEY `idx_mirel_ref_kepemilikan_gedung_sandi` (`sandi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
ALTER TABLE `mirel_ref_kepemilikan_gedung` ADD COLUMN IF NOT EXISTS `kepemilikan_gedung` VARCHAR(250) NOT NULL DEFAULT '';
CREATE TABLE IF NOT EXISTS `mirel_ref_kepengurusan` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `sandi` VARCHAR(20) NOT NULL DEFAULT '',
  `nama_kepungurusan` VARCHAR(250) NOT NULL DEFAULT '',
  `selectable` SMALLINT NOT NULL DEFAULT 1,
  PRIMARY KEY (`id`),
  KEY `idx_mirel_ref_kepengurusan_sandi` (`sandi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
ALTER TABLE `mirel_ref_kepengurusan` ADD COLUMN IF NOT EXISTS `nama_kepungurusan` VARCHAR(250) NOT NULL DEFAULT '';
CREATE TABLE IF NOT EXISTS `mirel_ref_ket_data_kantor` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `sandi` VARCHAR(20) NOT NULL DEFAULT '',
  `nama_ket_data_kantor` VARCHAR(250) NOT NULL DEFAULT '',
  `selectable` SMALLINT NOT NULL DEFAULT 1,
  PRIMARY KEY (`id`),
  KEY `idx_mirel_ref_ket_data_kantor_sandi` (`sandi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
ALTER TABLE `mirel_ref_ket_data_kantor` ADD COLUMN IF NOT EXISTS `nama_ket_data_kantor` VARCHAR(250) NOT NULL DEFAULT '';
CREATE TABLE IF NOT EXISTS `mirel_ref_ket_kantor_kas` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `sandi` VARCHAR(20) NOT NULL DEFAULT '',
  `nama_ket_kantor_kas` VARCHAR(250) NOT NULL DEFAULT '',
  `selectable` SMALLINT NOT NULL DEFAULT 1,
  PRIMARY KEY (`id`),
  KEY `idx_mirel_ref_ket_kantor_kas_sandi` (`sandi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
ALTER TABLE `mirel_ref_ket_kantor_kas` ADD COLUMN IF NOT EXISTS `nama_ket_kantor_kas` VARCHAR(250) NOT NULL DEFAULT '';
CREATE TABLE IF NOT EXISTS `mirel_ref_klasifikasi_aset` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `sandi` VARCHAR(20) NOT NULL DEFAULT '',
  `klasifikasi_aset` VARCHAR(250) NOT NULL DEFAULT '',
  `selectable` SMALLINT NOT NULL DEFAULT 1,
  PRIMARY KEY (`id`),
  KEY `idx_mirel_ref_klasifikasi_aset_sandi` (`sandi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
ALTER TABLE `mirel_ref_klasifikasi_aset` ADD COLUMN IF NOT EXISTS `klasifikasi_aset` VARCHAR(250) NOT NULL DEFAULT '';
CREATE TABLE IF NOT EXISTS `mirel_ref_klasifikasi_surat_berharga` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `sandi` VARCHAR(20) NOT NULL DEFAULT '',
  `klasifikasi_surat_berharga` VARCHAR(250) NOT NULL DEFAULT '',
  `selectable` SMALLINT NOT NULL DEFAULT 1,
  PRIMARY KEY (`id`),
  KEY `idx_mirel_ref_klasifikasi_surat_berharga_sandi` (`sandi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
ALTER TABLE `mirel_ref_klasifikasi_surat_berharga` ADD COLUMN IF NOT EXISTS `klasifikasi_surat_berharga` VARCHAR(250) NOT NULL DEFAULT '';
CREATE TABLE IF NOT EXISTS `mirel_ref_kode_ya_tidak` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `sandi` VARCHAR(20) NOT NULL DEFAULT '',
  `kode_ya_tidak` VARCHAR(250) NOT NULL DEFAULT '',
  `selectable` SMALLINT NOT NULL DEFAULT 1,
  PRIMARY KEY (`id`),
  KEY `idx_mirel_ref_kode_ya_tidak_sandi` (`sandi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
ALTER TABLE `mirel_ref_kode_ya_tidak` ADD COLUMN IF NOT EXISTS `kode_ya_tidak` VARCHAR(250) NOT NULL DEFAULT '';
CREATE TABLE IF NOT EXISTS `mirel_ref_kotakab` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `sandi` VARCHAR(20) NOT NULL DEFAULT '',
  `nama_kotakab` VARCHAR(250) NOT NULL DEFAULT '',
  `selectable` SMALLINT NOT NULL DEFAULT 1,
  `wilayah_bpr` SMALLINT NOT NULL DEFAULT 0,
  PRIMARY KEY (`id`),
  KEY `idx_mirel_ref_kotakab_sandi` (`sandi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
ALTER TABLE `mirel_ref_kotakab` ADD COLUMN IF NOT EXISTS `nama_kotakab` VARCHAR(250) NOT NULL DEFAULT '';
ALTER TABLE `mirel_ref_kotakab` ADD COLUMN IF NOT EXISTS `wilayah_bpr` SMALLINT NOT NULL DEFAULT 0;
CREATE TABLE IF NOT EXISTS `mirel_ref_kredit_program_pemerintah` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `sandi` VARCHAR(20) NOT NULL DEFAULT '',
  `kredit_program_pemerintah` VARCHAR(250) NOT NULL DEFAULT '',
  `selectable` SMALLINT NOT NULL DEFAULT 1,
  PRIMARY KEY (`id`),
  KEY `idx_mirel_ref_kredit_program_pemerintah_sandi` (`sandi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
ALTER TABLE `mirel_ref_kredit_program_pemerintah` ADD COLUMN IF NOT EXISTS `kredit_program_pemerintah` VARCHAR(250) NOT NULL DEFAULT '';
CREATE TABLE IF NOT EXISTS `mirel_ref_kualitas` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `sandi` VARCHAR(20) NOT NULL DEFAULT '',
  `kualitas` VARCHAR(250) NOT NULL DEFAULT '',
  `selectable` SMALLINT NOT NULL DEFAULT 1,
  PRIMARY KEY (`id`),
  KEY `idx_mirel_ref_kualitas_sandi` (`sandi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
ALTER TABLE `mirel_ref_kualitas` ADD COLUMN IF NOT EXISTS `kualitas` VARCHAR(250) NOT NULL DEFAULT '';
CREATE TABLE IF NOT EXISTS `mirel_ref_lpbbti` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `sandi` VARCHAR(20) NOT NULL DEFAULT '',
  `nama_penyelenggara` VARCHAR(250) NOT NULL DEFAULT '',
  `selectable` SMALLINT NOT NULL DEFAULT 1,
  PRIMARY KEY (`id`),
  KEY `idx_mirel_ref_lpbbti_sandi` (`sandi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
ALTER TABLE `mirel_ref_lpbbti` ADD COLUMN IF NOT EXISTS `nama_penyelenggara` VARCHAR(250) NOT NULL DEFAULT '';
CREATE TABLE IF NOT EXISTS `mirel_ref_metode_pengukuran` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `sandi` VARCHAR(20) NOT NULL DEFAULT '',
  `metode_pengukuran` VARCHAR(250) NOT NULL DEFAULT '',
  `selectable` SMALLINT NOT NULL DEFAULT 1,
  PRIMARY KEY (`id`),
  KEY `idx_mirel_ref_metode_pengukuran_sandi` (`sandi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
ALTER TABLE `mirel_ref_metode_pengukuran` ADD COLUMN IF NOT EXISTS `metode_pengukuran` VARCHAR(250) NOT NULL DEFAULT '';
CREATE TABLE IF NOT EXISTS `mirel_ref_metode_penyertaan` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `sandi` VARCHAR(20) NOT NULL DEFAULT '',
  `metode_penyertaan` VARCHAR(250) NOT NULL DEFAULT '',
  `selectable` SMALLINT NOT NULL DEFAULT 1,
  PRIMARY KEY (`id`),
  KEY `idx_mirel_ref_metode_penyertaan_sandi` (`sandi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
ALTER TABLE `mirel_ref_metode_penyertaan` ADD COLUMN IF NOT EXISTS `metode_penyertaan` VARCHAR(250) NOT NULL DEFAULT '';
CREATE TABLE IF NOT EXISTS `mirel_ref_negara` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `sandi` VARCHAR(20) NOT NULL DEFAULT '',
  `negara` VARCHAR(250) NOT NULL DEFAULT '',
  `selectable` SMALLINT NOT NULL DEFAULT 1,
  PRIMARY KEY (`id`),
  KEY `idx_mirel_ref_negara_sandi` (`sandi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
ALTER TABLE `mirel_ref_negara` ADD COLUMN IF NOT EXISTS `negara` VARCHAR(250) NOT NULL DEFAULT '';
CREATE TABLE IF NOT EXISTS `mirel_ref_organ_pelaksana` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `sandi` VARCHAR(20) NOT NULL DEFAULT '',
  `nama_organ_pelaksana` VARCHAR(250) NOT NULL DEFAULT '',
  `selectable` SMALLINT NOT NULL DEFAULT 1,
  PRIMARY KEY (`id`),
  KEY `idx_mirel_ref_organ_pelaksana_sandi` (`sandi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
ALTER TABLE `mirel_ref_organ_pelaksana` ADD COLUMN IF NOT EXISTS `nama_organ_pelaksana` VARCHAR(250) NOT NULL DEFAULT '';
CREATE TABLE IF NOT EXISTS `mirel_ref_pemeringkat` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `sandi` VARCHAR(20) NOT NULL DEFAULT '',
  `pemeringkat` VARCHAR(250) NOT NULL DEFAULT '',
  `selectable` SMALLINT NOT NULL DEFAULT 1,
  `sandi_lembaga_pemeringkat` VARCHAR(1) NOT NULL DEFAULT '',
  PRIMARY KEY (`id`),
  KEY `idx_mirel_ref_pemeringkat_sandi` (`sandi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
ALTER TABLE `mirel_ref_pemeringkat` ADD COLUMN IF NOT EXISTS `pemeringkat` VARCHAR(250) NOT NULL DEFAULT '';
ALTER TABLE `mirel_ref_pemeringkat` ADD COLUMN IF NOT EXISTS `sandi_lembaga_pemeringkat` VARCHAR(1) NOT NULL DEFAULT '';
CREATE TABLE IF NOT EXISTS `mirel_ref_pendidikan_formal` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `sandi` VARCHAR(20) NOT NULL DEFAULT '',
  `pendidikan_formal` VARCHAR(250) NOT NULL DEFAULT '',
  `selectable` SMALLINT NOT NULL DEFAULT 1,
  PRIMARY KEY (`id`),
  KEY `idx_mirel_ref_pendidikan_formal_sandi` (`sandi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
ALTER TABLE `mirel_ref_pendidikan_formal` ADD COLUMN IF NOT EXISTS `pendidikan_formal` VARCHAR(250) NOT NULL DEFAULT '';
CREATE TABLE IF NOT EXISTS `mirel_ref_penyebab_berhenti` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `sandi` VARCHAR(20) NOT NULL DEFAULT '',
  `nama_ket_penyebab_berhenti` VARCHAR(250) NOT NULL DEFAULT '',
  `selectable` SMALLINT NOT NULL DEFAULT 1,
  PRIMARY KEY (`id`),
  KEY `idx_mirel_ref_penyebab_berhenti_sandi` (`sandi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
ALTER TABLE `mirel_ref_penyebab_berhenti` ADD COLUMN IF NOT EXISTS `nama_ket_penyebab_berhenti` VARCHAR(250) NOT NULL DEFAULT '';
CREATE TABLE IF NOT EXISTS `mirel_ref_periode_pembayaran` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `sandi` VARCHAR(20) NOT NULL DEFAULT '',
  `periode_pembayaran` VARCHAR(250) NOT NULL DEFAULT '',
  `selectable` SMALLINT NOT NULL DEFAULT 1,
  PRIMARY KEY (`id`),
  KEY `idx_mirel_ref_periode_pembayaran_sandi` (`sandi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
ALTER TABLE `mirel_ref_periode_pembayaran` ADD COLUMN IF NOT EXISTS `periode_pembayaran` VARCHAR(250) NOT NULL DEFAULT '';
CREATE TABLE IF NOT EXISTS `mirel_ref_pihak_penilai` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `sandi` VARCHAR(20) NOT NULL DEFAULT '',
  `pihak_penilai` VARCHAR(250) NOT NULL DEFAULT '',
  `selectable` SMALLINT NOT NULL DEFAULT 1,
  PRIMARY KEY (`id`),
  KEY `idx_mirel_ref_pihak_penilai_sandi` (`sandi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
ALTER TABLE `mirel_ref_pihak_penilai` ADD COLUMN IF NOT EXISTS `pihak_penilai` VARCHAR(250) NOT NULL DEFAULT '';
CREATE TABLE IF NOT EXISTS `mirel_ref_risiko_nasabah` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `sandi` VARCHAR(20) NOT NULL DEFAULT '',
  `risiko_nasabah` VARCHAR(250) NOT NULL DEFAULT '',
  `selectable` SMALLINT NOT NULL DEFAULT 1,
  PRIMARY KEY (`id`),
  KEY `idx_mirel_ref_risiko_nasabah_sandi` (`sandi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
ALTER TABLE `mirel_ref_risiko_nasabah` ADD COLUMN IF NOT EXISTS `risiko_nasabah` VARCHAR(250) NOT NULL DEFAULT '';
CREATE TABLE IF NOT EXISTS `mirel_ref_sandi_bank` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `sandi` VARCHAR(20) NOT NULL DEFAULT '',
  `nama_ljk` VARCHAR(250) NOT NULL DEFAULT '',
  `selectable` SMALLINT NOT NULL DEFAULT 1,
  `ketegori` VARCHAR(50) NOT NULL DEFAULT '',
  PRIMARY KEY (`id`),
  KEY `idx_mirel_ref_sandi_bank_sandi` (`sandi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
ALTER TABLE `mirel_ref_sandi_bank` ADD COLUMN IF NOT EXISTS `nama_ljk` VARCHAR(250) NOT NULL DEFAULT '';
ALTER TABLE `mirel_ref_sandi_bank` ADD COLUMN IF NOT EXISTS `ketegori` VARCHAR(50) NOT NULL DEFAULT '';
CREATE TABLE IF NOT EXISTS `mirel_ref_sektor_ekonomi` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `sandi` VARCHAR(20) NOT NULL DEFAULT '',
  `sektor_ekonomi` VARCHAR(250) NOT NULL DEFAULT '',
  `selectable` SMALLINT NOT NULL DEFAULT 1,
  PRIMARY KEY (`id`),
  KEY `idx_mirel_ref_sektor_ekonomi_sandi` (`sandi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
ALTER TABLE `mirel_ref_sektor_ekonomi` ADD COLUMN IF NOT EXISTS `sektor_ekonomi` VARCHAR(250) NOT NULL DEFAULT '';
CREATE TABLE IF NOT EXISTS `mirel_ref_sektor_kur` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `sandi` VARCHAR(20) NOT NULL DEFAULT '',
  `sektor_kur` VARCHAR(250) NOT NULL DEFAULT '',
  `selectable` SMALLINT NOT NULL DEFAULT 1,
  PRIMARY KEY (`id`),
  KEY `idx_mirel_ref_sektor_kur_sandi` (`sandi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
ALTER TABLE `mirel_ref_sektor_kur` ADD COLUMN IF NOT EXISTS `sektor_kur` VARCHAR(250) NOT NULL DEFAULT '';
CREATE TABLE IF NOT EXISTS `mirel_ref_sifat_kredit` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `sandi` VARCHAR(20) NOT NULL DEFAULT '',
  `sifat_kredit` VARCHAR(250) NOT NULL DEFAULT '',
  `selectable` SMALLINT NOT NULL DEFAULT 1,
  PRIMARY KEY (`id`),
  KEY `idx_mirel_ref_sifat_kredit_sandi` (`sandi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
ALTER TABLE `mirel_ref_sifat_kredit` ADD COLUMN IF NOT EXISTS `sifat_kredit` VARCHAR(250) NOT NULL DEFAULT '';
CREATE TABLE IF NOT EXISTS `mirel_ref_sifat_kredit_piutang` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `sandi` VARCHAR(20) NOT NULL DEFAULT '',
  `sifat_kredit` VARCHAR(250) NOT NULL DEFAULT '',
  `selectable` SMALLINT NOT NULL DEFAULT 1,
  PRIMARY KEY (`id`),
  KEY `idx_mirel_ref_sifat_kredit_piutang_sandi` (`sandi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
ALTER TABLE `mirel_ref_sifat_kredit_piutang` ADD COLUMN IF NOT EXISTS `sifat_kredit` VARCHAR(250) NOT NULL DEFAULT '';
CREATE TABLE IF NOT EXISTS `mirel_ref_simpanan_dari_bank_lain` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `sandi` VARCHAR(20) NOT NULL DEFAULT '',
  `simpanan_dari_bank_lain` VARCHAR(250) NOT NULL DEFAULT '',
  `selectable` SMALLINT NOT NULL DEFAULT 1,
  PRIMARY KEY (`id`),
  KEY `idx_mirel_ref_simpanan_dari_bank_lain_sandi` (`sandi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
ALTER TABLE `mirel_ref_simpanan_dari_bank_lain` ADD COLUMN IF NOT EXISTS `simpanan_dari_bank_lain` VARCHAR(250) NOT NULL DEFAULT '';
CREATE TABLE IF NOT EXISTS `mirel_ref_status_aset_ati` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `sandi` VARCHAR(20) NOT NULL DEFAULT '',
  `status_aset_ati` VARCHAR(250) NOT NULL DEFAULT '',
  `selectable` SMALLINT NOT NULL DEFAULT 1,
  PRIMARY KEY (`id`),
  KEY `idx_mirel_ref_status_aset_ati_sandi` (`sandi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
ALTER TABLE `mirel_ref_status_aset_ati` ADD COLUMN IF NOT EXISTS `status_aset_ati` VARCHAR(250) NOT NULL DEFAULT '';
CREATE TABLE IF NOT EXISTS `mirel_ref_status_bmpk` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `sandi` VARCHAR(20) NOT NULL DEFAULT '',
  `status_bmpk` VARCHAR(250) NOT NULL DEFAULT '',
  `selectable` SMALLINT NOT NULL DEFAULT 1,
  PRIMARY KEY (`id`),
  KEY `idx_mirel_ref_status_bmpk_sandi` (`sandi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
ALTER TABLE `mirel_ref_status_bmpk` ADD COLUMN IF NOT EXISTS `status_bmpk` VARCHAR(250) NOT NULL DEFAULT '';
CREATE TABLE IF NOT EXISTS `mirel_ref_status_data` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `sandi` VARCHAR(20) NOT NULL DEFAULT '',
  `status_data` VARCHAR(250) NOT NULL DEFAULT '',
  `selectable` SMALLINT NOT NULL DEFAULT 1,
  PRIMARY KEY (`id`),
  KEY `idx_mirel_ref_status_data_sandi` (`sandi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
ALTER TABLE `mirel_ref_status_data` ADD COLUMN IF NOT EXISTS `status_data` VARCHAR(250) NOT NULL DEFAULT '';
CREATE TABLE IF NOT EXISTS `mirel_ref_status_kepersetaan` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `sandi` VARCHAR(20) NOT NULL DEFAULT '',
  `status_kepersetaan` VARCHAR(250) NOT NULL DEFAULT '',
  `selectable` SMALLINT NOT NULL DEFAULT 1,
  PRIMARY KEY (`id`),
  KEY `idx_mirel_ref_status_kepersetaan_sandi` (`sandi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
ALTER TABLE `mirel_ref_status_kepersetaan` ADD COLUMN IF NOT EXISTS `status_kepersetaan` VARCHAR(250) NOT NULL DEFAULT '';
CREATE TABLE IF NOT EXISTS `mirel_ref_status_pemegang_saham` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `sandi` VARCHAR(20) NOT NULL DEFAULT '',
  `status_pemegang_saham` VARCHAR(250) NOT NULL DEFAULT '',
  `selectable` SMALLINT NOT NULL DEFAULT 1,
  PRIMARY KEY (`id`),
  KEY `idx_mirel_ref_status_pemegang_saham_sandi` (`sandi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
ALTER TABLE `mirel_ref_status_pemegang_saham` ADD COLUMN IF NOT EXISTS `status_pemegang_saham` VARCHAR(250) NOT NULL DEFAULT '';
CREATE TABLE IF NOT EXISTS `mirel_ref_status_restrukturisasi` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `sandi` VARCHAR(20) NOT NULL DEFAULT '',
  `status_restrukturisasi` VARCHAR(250) NOT NULL DEFAULT '',
  `selectable` SMALLINT NOT NULL DEFAULT 1,
  PRIMARY KEY (`id`),
  KEY `idx_mirel_ref_status_restrukturisasi_sandi` (`sandi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
ALTER TABLE `mirel_ref_status_restrukturisasi` ADD COLUMN IF NOT EXISTS `status_restrukturisasi` VARCHAR(250) NOT NULL DEFAULT '';
CREATE TABLE IF NOT EXISTS `mirel_ref_sumber_dana_pelunasan` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `sandi` VARCHAR(20) NOT NULL DEFAULT '',
  `sumber_dana_pelunasan` VARCHAR(250) NOT NULL DEFAULT '',
  `selectable` SMALLINT NOT NULL DEFAULT 1,
  PRIMARY KEY (`id`),
  KEY `idx_mirel_ref_sumber_dana_pelunasan_sandi` (`sandi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
ALTER TABLE `mirel_ref_sumber_dana_pelunasan` ADD COLUMN IF NOT EXISTS `sumber_dana_pelunasan` VARCHAR(250) NOT NULL DEFAULT '';
CREATE TABLE IF NOT EXISTS `mirel_ref_sumber_perolehan` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `sandi` VARCHAR(20) NOT NULL DEFAULT '',
  `sumber_perolehan` VARCHAR(250) NOT NULL DEFAULT '',
  `selectable` SMALLINT NOT NULL DEFAULT 1,
  PRIMARY KEY (`id`),
  KEY `idx_mirel_ref_sumber_perolehan_sandi` (`sandi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
ALTER TABLE `mirel_ref_sumber_perolehan` ADD COLUMN IF NOT EXISTS `sumber_perolehan` VARCHAR(250) NOT NULL DEFAULT '';
CREATE TABLE IF NOT EXISTS `mirel_ref_tujuan_penyertaan` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `sandi` VARCHAR(20) NOT NULL DEFAULT '',
  `tujuan_penyertaan` VARCHAR(250) NOT NULL DEFAULT '',
  `selectable` SMALLINT NOT NULL DEFAULT 1,
  PRIMARY KEY (`id`),
  KEY `idx_mirel_ref_tujuan_penyertaan_sandi` (`sandi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
ALTER TABLE `mirel_ref_tujuan_penyertaan` ADD COLUMN IF NOT EXISTS `tujuan_penyertaan` VARCHAR(250) NOT NULL DEFAULT '';
