-- Teachers, classes, pupils, quiz results with each answer, and what the
-- teachers' requests need between two requests (sessions, login failures).
CREATE TABLE teachers (
    id INTEGER PRIMARY KEY,
    login TEXT NOT NULL UNIQUE,
    password_hash TEXT NOT NULL,
    admin INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE sessions (
    token_hash TEXT PRIMARY KEY,
    teacher_id INTEGER NOT NULL REFERENCES teachers(id),
    csrf TEXT NOT NULL,
    created INTEGER NOT NULL,
    expires INTEGER NOT NULL
);
CREATE INDEX sessions_expires ON sessions(expires);

CREATE TABLE login_failures (
    id INTEGER PRIMARY KEY,
    key TEXT NOT NULL,
    at INTEGER NOT NULL
);
CREATE INDEX login_failures_key ON login_failures(key, at);

CREATE TABLE classes (
    id INTEGER PRIMARY KEY,
    teacher_id INTEGER NOT NULL REFERENCES teachers(id),
    name TEXT NOT NULL,
    code TEXT NOT NULL UNIQUE,
    created INTEGER NOT NULL
);
CREATE INDEX classes_teacher ON classes(teacher_id);

CREATE TABLE pupils (
    id INTEGER PRIMARY KEY,
    class_id INTEGER NOT NULL REFERENCES classes(id),
    name TEXT NOT NULL,
    created INTEGER NOT NULL,
    removed INTEGER
);
CREATE UNIQUE INDEX pupils_name ON pupils(class_id, name) WHERE removed IS NULL;

CREATE TABLE results (
    id INTEGER PRIMARY KEY,
    uid TEXT NOT NULL UNIQUE,
    class_id INTEGER NOT NULL REFERENCES classes(id),
    pupil_id INTEGER NOT NULL REFERENCES pupils(id),
    bank TEXT NOT NULL,
    question_count INTEGER NOT NULL,
    right_count INTEGER NOT NULL,
    score INTEGER NOT NULL,
    grade TEXT NOT NULL,
    started INTEGER NOT NULL,
    ended INTEGER NOT NULL,
    received INTEGER NOT NULL
);
CREATE INDEX results_class ON results(class_id, started);
CREATE INDEX results_pupil ON results(pupil_id, started);

-- choices: a JSON array of the texts as the pupil saw them.
CREATE TABLE answers (
    result_id INTEGER NOT NULL REFERENCES results(id),
    position INTEGER NOT NULL,
    number INTEGER NOT NULL,
    question TEXT NOT NULL,
    choices TEXT NOT NULL,
    chosen INTEGER NOT NULL,
    right_choice INTEGER NOT NULL,
    correct INTEGER NOT NULL,
    PRIMARY KEY (result_id, position)
);
