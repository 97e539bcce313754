console.log("fixture main script");
