// The chart library's tooltip and legend.
export { Legend, Tooltip } from "recharts";
