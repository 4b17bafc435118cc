-- December: all rows
INSERT INTO mirel_f0017 (sandi_pos) VALUES ('E1');
